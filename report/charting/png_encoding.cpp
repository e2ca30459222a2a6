#include "report/charting/png_encoding.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <new>
#include <string_view>
#include <thread>
#include <vector>

namespace report {

namespace {

void putWord(std::string& out, std::uint32_t word) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char((word >> shift) & 0xff);
}

// A chunk: its length, its type and data, and the CRC of type and data.
void putChunk(std::string& out, std::string_view type, std::string_view data) {
  putWord(out, std::uint32_t(data.size()));
  const std::size_t start = out.size();
  out.append(type);
  out.append(data);
  putWord(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(out.data() + start),
                                   uInt(out.size() - start))));
}

struct Image {
  const unsigned char* pixels;
  int width, height, stride;

  const std::uint32_t* row(int y) const {
    return reinterpret_cast<const std::uint32_t*>(pixels + std::ptrdiff_t(y) * stride);
  }
};

// One strip of rows as raw deflate data that the next strip's data can follow, and the Adler-32
// of its filtered bytes.
struct Strip {
  std::string deflated;
  uLong adler = adler32(0, nullptr, 0);
  uLong length = 0;
  bool failed = false;
};

// Each row filtered by the row above (filter 2: a run of rows of one colour becomes zeros), in
// R G B order, compressed at zlib's first level.
void deflateStrip(const Image& image, int first, int end, bool last, Strip& strip) {
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    strip.failed = true;
    return;
  }
  try {
    std::vector<unsigned char> row(1 + std::size_t(image.width) * 3);
    unsigned char piece[1 << 16];
    row[0] = 2;
    for (int y = first; y < end; ++y) {
      const std::uint32_t* words = image.row(y);
      const std::uint32_t* above = y > 0 ? image.row(y - 1) : nullptr;
      unsigned char* out = row.data() + 1;
      for (int x = 0; x < image.width; ++x, out += 3) {
        const std::uint32_t pixel = words[x], up = above ? above[x] : 0;
        out[0] = (unsigned char)((pixel >> 16) - (up >> 16));
        out[1] = (unsigned char)((pixel >> 8) - (up >> 8));
        out[2] = (unsigned char)(pixel - up);
      }
      strip.adler = adler32(strip.adler, row.data(), uInt(row.size()));
      strip.length += uLong(row.size());
      const int flush = y + 1 < end ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
      stream.next_in = row.data();
      stream.avail_in = uInt(row.size());
      int status = Z_OK;
      do {
        stream.next_out = piece;
        stream.avail_out = sizeof piece;
        status = deflate(&stream, flush);
        strip.deflated.append(reinterpret_cast<const char*>(piece),
                              sizeof piece - stream.avail_out);
      } while (status == Z_OK && (stream.avail_out == 0 || (flush == Z_FINISH)));
      if (status == Z_STREAM_ERROR || (flush == Z_FINISH && status != Z_STREAM_END)) {
        strip.failed = true;
        break;
      }
    }
  } catch (const std::bad_alloc&) {
    strip.failed = true;
  }
  deflateEnd(&stream);
}

}  // namespace

bool encodePng(const unsigned char* pixels, int width, int height, int stride, std::string& png) {
  const Image image{pixels, width, height, stride};
  // Strips of at least 100 rows on up to four threads; a strip's filter reads the row above it
  // from the image, so the strips are independent and their data concatenate into one stream.
  const int threads =
      std::clamp(std::min(int(std::thread::hardware_concurrency()), height / 100), 1, 8);
  std::vector<Strip> strips(static_cast<std::size_t>(threads));
  try {
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) {
      const int first = height * i / threads, end = height * (i + 1) / threads;
      auto work = [&image, first, end, last = i + 1 == threads, &strip = strips[std::size_t(i)]] {
        deflateStrip(image, first, end, last, strip);
      };
      if (i + 1 < threads) {
        try {
          workers.emplace_back(work);
        } catch (const std::exception&) {
          work();  // no thread to be had: this one does the strip
        }
      } else {
        work();
      }
    }
    for (std::thread& worker : workers) worker.join();
    std::string header;
    putWord(header, std::uint32_t(width));
    putWord(header, std::uint32_t(height));
    // 8 bits a channel, RGB, deflate, adaptive filters, no interlace.
    header.append({8, 2, 0, 0, 0});
    // A zlib stream: its header (deflate, 32 KB window, fastest), the strips, the Adler-32.
    std::string data = "\x78\x01";
    uLong adler = adler32(0, nullptr, 0);
    for (const Strip& strip : strips) {
      if (strip.failed) return false;
      data += strip.deflated;
      adler = adler32_combine(adler, strip.adler, z_off_t(strip.length));
    }
    putWord(data, std::uint32_t(adler));
    png.append("\x89PNG\r\n\x1a\n");
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", data);
    putChunk(png, "IEND", {});
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace report
