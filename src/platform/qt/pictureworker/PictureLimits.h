#pragma once

#include <chrono>
#include <cstdint>

// The caps every picture load runs under, whatever the file. A load that reaches one of them is
// no picture, the same as a file that is none.
namespace horvane::pictureLimits {

// 64 million pixels: an 8K desktop (33 million) or a 50-megapixel photograph fits, and the
// image is 256 MiB at four bytes a pixel, the same as Qt's own default allocation limit for
// decoded images. A header that claims more is refused before a pixel is decoded.
constexpr std::int64_t kMaxPixels = 64LL * 1024 * 1024;

// The largest picture file read: an uncompressed 32-bit bitmap at the pixel cap, plus room for
// its headers. Nothing this program reads is bigger on disk than its pixels.
constexpr std::int64_t kMaxFileBytes = kMaxPixels * 4 + 1024 * 1024;

// Metafiles are lists of drawing records, rarely more than a few megabytes; each record can
// cost a full-frame fill, so a bigger one is refused before a converter sees it.
constexpr std::int64_t kMaxMetafileBytes = 64LL * 1024 * 1024;

// Wall time for the whole load, from starting the worker to the final image in the program:
// decoding, conversion and rendering. The slowest sound picture measured, a progressive JPEG at
// the pixel cap, takes under 4 s on a busy two-core machine; twice that leaves room, while a
// file built to keep a decoder busy (thousands of progressive scans, thousands of full-frame
// metafile records) is cut off before the user gives up waiting.
constexpr std::chrono::milliseconds kMaxLoadTime{8000};

// Processor time of the worker: a backstop for the wall-time cap should the program itself be
// stopped (a debugger, SIGSTOP) while the worker runs on.
constexpr int kMaxWorkerCpuSeconds = 9;

// Address space of the worker: Qt and the decoders' libraries map under 200 MiB before anything
// is read, then the file (up to 257 MiB), the decoded image (256 MiB at the pixel cap), a
// converted copy of it and a progressive decoder's coefficients (another 256 MiB) must fit.
// The progressive JPEG at the pixel cap decodes within 1 GiB.
constexpr std::int64_t kMaxWorkerAddressSpace = 1536LL * 1024 * 1024;

} // namespace horvane::pictureLimits
