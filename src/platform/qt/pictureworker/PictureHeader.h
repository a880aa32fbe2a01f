#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace horvane {

enum class PictureFormat { Unknown, Bmp, Gif, Jpeg, Png, Ico, Cur, Wmf, Emf };

// What a picture file says about itself before any decoder sees it: the format, read from the
// first bytes and never from the name, the size in pixels the file claims, and for metafiles
// the length of the record chain up to its end record. A file whose header is damaged in a way
// the decoders would trust (a bitmap shorter than its rows, a metafile record running off the
// end) has no header. It decodes nothing and needs no toolkit, so that it can be fuzzed alone.
class PictureHeader {
public:
    // Nothing for an unknown format or a header that does not hold together.
    static std::optional<PictureHeader> read(std::span<const unsigned char> bytes);

    PictureFormat format = PictureFormat::Unknown;
    // The largest picture the file claims to hold, in pixels at 96 dots per inch; 0 when the
    // format does not say before its data.
    std::int64_t width = 0;
    std::int64_t height = 0;
    // The bytes the decoder is given: the file, or a metafile up to and including its end
    // record.
    std::size_t length = 0;

    // True when the claimed size is within maxPixels (an unknown size passes).
    bool fits(std::int64_t maxPixels) const;
};

} // namespace horvane
