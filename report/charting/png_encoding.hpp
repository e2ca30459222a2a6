#pragma once

#include <string>

namespace report {

// The pixels of a cairo RGB24 image (one 32-bit word a pixel, its top byte unused) as a PNG,
// appended to `png`. Encoded fast: each row filtered by the row above (a chart's flat colours
// become runs of zeros) and compressed at libdeflate's first level, a fraction of the time of
// zlib's first level with its checksums. False when the memory failed.
bool encodePng(const unsigned char* pixels, int width, int height, int stride, std::string& png);

}  // namespace report
