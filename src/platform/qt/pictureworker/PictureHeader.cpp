#include "platform/qt/pictureworker/PictureHeader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace horvane {
namespace {

using Bytes = std::span<const unsigned char>;

// Every multi-byte field is read through these, which give 0 past the end: a short file reads
// as zeros and fails the checks that follow instead of reading beyond its bytes.
std::uint32_t u8At(Bytes b, std::size_t at) {
    return at < b.size() ? b[at] : 0;
}
std::uint32_t u16At(Bytes b, std::size_t at) {
    return u8At(b, at) | (u8At(b, at + 1) << 8);
}
std::uint32_t u32At(Bytes b, std::size_t at) {
    return u16At(b, at) | (u16At(b, at + 2) << 16);
}
std::int32_t i16At(Bytes b, std::size_t at) {
    return static_cast<std::int16_t>(u16At(b, at));
}
std::int32_t i32At(Bytes b, std::size_t at) {
    return static_cast<std::int32_t>(u32At(b, at));
}
std::uint32_t u16BigAt(Bytes b, std::size_t at) {
    return (u8At(b, at) << 8) | u8At(b, at + 1);
}
std::uint32_t u32BigAt(Bytes b, std::size_t at) {
    return (u16BigAt(b, at) << 16) | u16BigAt(b, at + 2);
}

bool startsWith(Bytes b, const char* prefix, std::size_t length) {
    return b.size() >= length && std::memcmp(b.data(), prefix, length) == 0;
}

constexpr double kPixelsPerInch = 96;
constexpr double kHiMetricPerInch = 2540;

// The placeable header some programs put before a Windows metafile: a key, the picture's
// bounding box in logical units and the number of those units per inch.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderBytes = 22;
constexpr std::size_t kWmfHeaderBytes = 18;

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmrEof = 14;
constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr std::size_t kEmfHeaderBytes = 88;

PictureFormat formatOf(Bytes b) {
    if (startsWith(b, "BM", 2)) {
        return PictureFormat::Bmp;
    }
    if (startsWith(b, "GIF87a", 6) || startsWith(b, "GIF89a", 6)) {
        return PictureFormat::Gif;
    }
    if (startsWith(b, "\xFF\xD8\xFF", 3)) {
        return PictureFormat::Jpeg;
    }
    if (startsWith(b, "\x89PNG\r\n\x1A\n", 8)) {
        return PictureFormat::Png;
    }
    if (b.size() >= kEmfHeaderBytes && u32At(b, 0) == kEmrHeader && u32At(b, 40) == kEmfSignature) {
        return PictureFormat::Emf;
    }
    // A Windows metafile is read only with its placeable header: without one it does not say
    // how large it is, and the system's picture loader refuses it too.
    if (b.size() >= 4 && u32At(b, 0) == kPlaceableKey) {
        return PictureFormat::Wmf;
    }
    // Icon and cursor files share one layout: zero, the type (1 icon, 2 cursor), the count.
    if (b.size() >= 6 && u16At(b, 0) == 0 && u16At(b, 4) > 0) {
        switch (u16At(b, 2)) {
        case 1:
            return PictureFormat::Ico;
        case 2:
            return PictureFormat::Cur;
        default:
            break;
        }
    }
    return PictureFormat::Unknown;
}

// A bitmap's size, and whether its pixels are all there: Qt's reader fills what a short file
// lacks and still succeeds, so a file shorter than its own header says is refused here.
bool readBmp(Bytes b, PictureHeader& header) {
    constexpr std::size_t kFileHeaderBytes = 14;
    if (b.size() < kFileHeaderBytes + 12) {
        return false;
    }
    const std::uint32_t pixelsAt = u32At(b, 10);
    const std::uint32_t infoBytes = u32At(b, 14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t bits = 0;
    std::uint32_t compression = 0;
    std::int64_t imageBytes = 0;
    if (infoBytes == 12) { // the old OS/2 header
        width = u16At(b, 18);
        height = u16At(b, 20);
        bits = u16At(b, 24);
    } else if (infoBytes >= 40 && b.size() >= kFileHeaderBytes + 40) {
        width = i32At(b, 18);
        height = std::abs(std::int64_t(i32At(b, 22)));
        bits = u16At(b, 28);
        compression = u32At(b, 30);
        imageBytes = u32At(b, 34);
    } else {
        return false;
    }
    if (width <= 0 || height <= 0) {
        return false;
    }
    header.width = width;
    header.height = height;
    constexpr std::uint32_t kRgb = 0;
    constexpr std::uint32_t kBitFields = 3;
    constexpr std::uint32_t kAlphaBitFields = 6;
    const bool uncompressed =
        compression == kRgb || compression == kBitFields || compression == kAlphaBitFields;
    // Uncompressed rows are padded to four bytes; compressed data has only its stated length.
    // Widths and heights are below 2^31 and bits below 2^16, so the product fits.
    const std::int64_t rowBytes = (width * bits + 31) / 32 * 4;
    const double needed = uncompressed ? double(rowBytes) * double(height) : double(imageBytes);
    return double(pixelsAt) + needed <= double(b.size());
}

// The logical screen, which Qt's reader allocates whole before it reads a frame.
bool readGif(Bytes b, PictureHeader& header) {
    header.width = u16At(b, 6);
    header.height = u16At(b, 8);
    return b.size() >= 13 && header.width > 0 && header.height > 0;
}

// Walks the markers up to the first start of frame, which holds the size.
bool readJpeg(Bytes b, PictureHeader& header) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) {
            return false;
        }
        const unsigned marker = b[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) { // end of image or start of scan before a frame
            return false;
        }
        const std::size_t length = u16BigAt(b, at + 2);
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            header.height = u16BigAt(b, at + 5);
            header.width = u16BigAt(b, at + 7);
            return at + 9 <= b.size() && header.width > 0 && header.height > 0;
        }
        if (length < 2) {
            return false;
        }
        at += 2 + length;
    }
    return false;
}

bool readPng(Bytes b, PictureHeader& header) {
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    header.width = u32BigAt(b, 16);
    header.height = u32BigAt(b, 20);
    return header.width > 0 && header.height > 0;
}

// Each entry's own image decides what the reader allocates, whatever the directory says: a
// PNG's header, or a bitmap header whose height counts the mask too.
bool readIcon(Bytes b, PictureHeader& header) {
    const std::size_t count = u16At(b, 4);
    constexpr std::size_t kEntryBytes = 16;
    if (b.size() < 6 + count * kEntryBytes) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + i * kEntryBytes;
        const std::size_t imageAt = u32At(b, entry + 12);
        if (imageAt >= b.size()) {
            return false;
        }
        std::int64_t width = 0;
        std::int64_t height = 0;
        const Bytes image = b.subspan(imageAt);
        if (startsWith(image, "\x89PNG\r\n\x1A\n", 8)) {
            PictureHeader png;
            if (!readPng(image, png)) {
                return false;
            }
            width = png.width;
            height = png.height;
        } else {
            width = std::abs(std::int64_t(i32At(image, 4)));
            height = std::abs(std::int64_t(i32At(image, 8))) / 2;
        }
        if (double(width) * double(height) > double(header.width) * double(header.height)) {
            header.width = width;
            header.height = height;
        }
    }
    return header.width > 0 && header.height > 0;
}

std::int64_t pixelsOf(double hiMetric) {
    const double pixels = std::round(hiMetric * kPixelsPerInch / kHiMetricPerInch);
    return pixels >= 1 && pixels <= 1e9 ? std::int64_t(pixels) : 0;
}

// libwmf trusts record sizes, so a record that runs past the file, or a file without an end
// record, is refused here. The size comes from the placeable header's frame.
bool readWmf(Bytes b, PictureHeader& header) {
    const std::size_t at = kPlaceableHeaderBytes;
    const std::uint32_t type = u16At(b, at); // 1 in memory, 2 on disk
    const std::uint32_t version = u16At(b, at + 4);
    if (b.size() < at + kWmfHeaderBytes || (type != 1 && type != 2) ||
        u16At(b, at + 2) != kWmfHeaderBytes / 2 || (version != 0x0100 && version != 0x0300)) {
        return false;
    }
    const double widthUnits = std::abs(i16At(b, 10) - i16At(b, 6));
    const double heightUnits = std::abs(i16At(b, 12) - i16At(b, 8));
    const double unitsPerInch = u16At(b, 14);
    if (widthUnits == 0 || heightUnits == 0 || unitsPerInch == 0) {
        return false;
    }
    header.width = std::max<std::int64_t>(1, std::llround(widthUnits * 96 / unitsPerInch));
    header.height = std::max<std::int64_t>(1, std::llround(heightUnits * 96 / unitsPerInch));

    constexpr std::uint32_t kMetaEof = 0x0000;
    std::size_t offset = kPlaceableHeaderBytes + kWmfHeaderBytes;
    while (offset + 6 <= b.size()) {
        const std::uint64_t recordBytes = std::uint64_t(u32At(b, offset)) * 2;
        const std::uint32_t function = u16At(b, offset + 4);
        if (recordBytes < 6 || recordBytes > b.size() - offset) {
            return false;
        }
        offset += std::size_t(recordBytes);
        if (function == kMetaEof) {
            header.length = offset;
            return true;
        }
    }
    return false;
}

// The size comes from the header's frame, kept in HiMetric; a header with an empty frame falls
// back to its bounds in reference-device pixels, scaled by the reference device's size in
// millimetres. The record chain is checked as for Windows metafiles.
bool readEmf(Bytes b, PictureHeader& header) {
    double widthHiMetric = double(i32At(b, 32)) - i32At(b, 24);
    double heightHiMetric = double(i32At(b, 36)) - i32At(b, 28);
    if (widthHiMetric <= 0 || heightHiMetric <= 0) {
        const double devicePixelsX = i32At(b, 72);
        const double devicePixelsY = i32At(b, 76);
        const double deviceMillimetresX = i32At(b, 80);
        const double deviceMillimetresY = i32At(b, 84);
        if (devicePixelsX <= 0 || devicePixelsY <= 0 || deviceMillimetresX <= 0 ||
            deviceMillimetresY <= 0) {
            return false;
        }
        widthHiMetric =
            (double(i32At(b, 16)) - i32At(b, 8) + 1) * deviceMillimetresX * 100 / devicePixelsX;
        heightHiMetric =
            (double(i32At(b, 20)) - i32At(b, 12) + 1) * deviceMillimetresY * 100 / devicePixelsY;
    }
    header.width = pixelsOf(widthHiMetric);
    header.height = pixelsOf(heightHiMetric);
    if (header.width == 0 || header.height == 0) {
        return false;
    }

    const std::uint64_t declared = u32At(b, 48);
    const std::uint64_t headerBytes = u32At(b, 4);
    if (headerBytes < kEmfHeaderBytes || declared < headerBytes || declared > b.size()) {
        return false;
    }
    std::size_t offset = 0;
    while (offset + 8 <= declared) {
        const std::uint32_t type = u32At(b, offset);
        const std::uint64_t recordBytes = u32At(b, offset + 4);
        if (recordBytes < 8 || recordBytes % 4 != 0 || recordBytes > declared - offset) {
            return false;
        }
        offset += std::size_t(recordBytes);
        if (type == kEmrEof) {
            header.length = offset;
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<PictureHeader> PictureHeader::read(std::span<const unsigned char> bytes) {
    PictureHeader header;
    header.format = formatOf(bytes);
    header.length = bytes.size();
    bool sound = false;
    switch (header.format) {
    case PictureFormat::Bmp:
        sound = readBmp(bytes, header);
        break;
    case PictureFormat::Gif:
        sound = readGif(bytes, header);
        break;
    case PictureFormat::Jpeg:
        sound = readJpeg(bytes, header);
        break;
    case PictureFormat::Png:
        sound = readPng(bytes, header);
        break;
    case PictureFormat::Ico:
    case PictureFormat::Cur:
        sound = readIcon(bytes, header);
        break;
    case PictureFormat::Wmf:
        sound = readWmf(bytes, header);
        break;
    case PictureFormat::Emf:
        sound = readEmf(bytes, header);
        break;
    case PictureFormat::Unknown:
        break;
    }
    if (!sound) {
        return std::nullopt;
    }
    return header;
}

bool PictureHeader::fits(std::int64_t maxPixels) const {
    return double(width) * double(height) <= double(maxPixels);
}

} // namespace horvane
