// Feeds arbitrary bytes to the picture loader's format sniffing and header checks, the part
// that reads a picture file before any decoder does. It must never read outside the bytes it is
// given, and what it passes on must hold together: a length within the file, a claimed size
// that a decoder can be asked for. Built by tests/fuzz/CMakeLists.txt; scripts/fuzz runs it.

#include "platform/qt/pictureworker/PictureHeader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace horvane;
    // A copy of exactly the input's size, so that the address sanitizer sees any read past it.
    const std::vector<unsigned char> bytes(data, data + size);
    const std::optional<PictureHeader> header = PictureHeader::read(std::span(bytes));
    if (!header) {
        return 0;
    }
    if (header->format == PictureFormat::Unknown || header->length > size || header->width < 0 ||
        header->height < 0) {
        __builtin_trap();
    }
    const bool metafile =
        header->format == PictureFormat::Wmf || header->format == PictureFormat::Emf;
    if (metafile && (header->width < 1 || header->height < 1)) {
        __builtin_trap();
    }
    (void)header->fits(64LL * 1024 * 1024);
    return 0;
}
