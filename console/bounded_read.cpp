#include "console/bounded_read.hpp"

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

std::string tooLarge(const std::string& path, const ReadLimit& limit) {
  return path + " is larger than " + limit.text + ", the most " + limit.what + " may hold";
}

std::string cannotRead(const std::string& path) {
  return "cannot read " + path + ": " + std::strerror(errno);
}

}  // namespace

std::string readBounded(const std::string& path, const ReadLimit& limit,
                        const std::function<void(std::string_view piece)>& piece) {
  // Without O_NONBLOCK, opening a named pipe that nobody writes would wait for good.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return cannotRead(path);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return cannotRead(path);
  if (S_ISDIR(status.st_mode)) return path + " is a folder, not a file";
  // A FIFO, a device or a socket could be read for good (/dev/zero) or wait for a writer.
  if (!S_ISREG(status.st_mode)) return path + " is not a regular file";
  if (std::size_t(status.st_size) > limit.bytes) return tooLarge(path, limit);
  std::string bytes(kPiece, '\0');
  std::size_t total = 0;
  for (;;) {
    const ssize_t n = ::read(file.get(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return cannotRead(path);
    if (n == 0) return "";
    // A file that grows while it is read is held to the same limit.
    total += std::size_t(n);
    if (total > limit.bytes) return tooLarge(path, limit);
    piece(std::string_view(bytes).substr(0, std::size_t(n)));
  }
}

}  // namespace console
