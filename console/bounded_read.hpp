#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace console {

// The most a file read whole may hold, as its message names it: "<path> is larger than
// <text>, the most <what> may hold".
struct ReadLimit {
  std::size_t bytes;
  const char* text;  // "64 MB"
  const char* what;  // "a printer stream file"
};

// Reads a file as the programs read theirs: a regular file only, never waited on (a FIFO that
// nobody writes, a device that never ends), in bounded pieces, each handed to `piece`, and no
// larger than the limit, even while it grows. Returns "" or what is wrong, as a line for the user
// naming the path.
std::string readBounded(const std::string& path, const ReadLimit& limit,
                        const std::function<void(std::string_view piece)>& piece);

}  // namespace console
