#include "console/printing/stream_file_reader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace console {

namespace {

constexpr std::size_t kPiece = 64 * 1024;

class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

std::string tooLarge(const std::string& path) {
  return path + " is larger than " + StreamFileReader::kLimitText +
         ", the most a printer stream file may hold";
}

}  // namespace

std::string StreamFileReader::readFile(const std::string& path) {
  // Without O_NONBLOCK, opening a named pipe that nobody writes would wait for good.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return "cannot read " + path + ": " + std::strerror(errno);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return "cannot read " + path + ": " + std::strerror(errno);
  if (S_ISDIR(status.st_mode)) return path + " is a folder, not a file";
  // A FIFO, a device or a socket could be read for good (/dev/zero) or wait for a writer.
  if (!S_ISREG(status.st_mode)) return path + " is not a regular file";
  if (std::size_t(status.st_size) > kLimit) return tooLarge(path);
  if (status.st_size == 0) return path + " is empty: there is no report in it";
  std::string piece(kPiece, '\0');
  std::size_t total = 0;
  for (;;) {
    const ssize_t n = ::read(file.get(), piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return "cannot read " + path + ": " + std::strerror(errno);
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    total += std::size_t(n);
    if (total > kLimit) return tooLarge(path);
    feed(std::string_view(piece).substr(0, std::size_t(n)));
  }
  end();
  return "";
}

void StreamFileReader::feed(std::string_view piece) {
  // A report ends at the end of a line, so a report is named at the start of a line.
  while (!piece.empty()) {
    const std::size_t lineEnd = piece.find('\n');
    if (lineEnd == std::string_view::npos) {
      partial_ += piece;
      // A stream without line ends is handed on as it comes, so that nothing grows unbounded.
      if (partial_.size() >= kPiece) {
        write(partial_);
        partial_.clear();
      }
      return;
    }
    if (partial_.empty()) {
      write(piece.substr(0, lineEnd + 1));
    } else {
      partial_ += piece.substr(0, lineEnd + 1);
      write(partial_);
      partial_.clear();
    }
    piece.remove_prefix(lineEnd + 1);
  }
}

void StreamFileReader::end() {
  if (!partial_.empty()) write(partial_);
  partial_.clear();
  sink_.close();
}

void StreamFileReader::write(std::string_view bytes) {
  if (!sink_.printing()) {
    ++reports_;
    sink_.nameJob("report-" + std::to_string(reports_), "Report " + std::to_string(reports_));
  }
  sink_.write(bytes);
}

}  // namespace console
