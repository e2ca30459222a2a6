#include "report/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/run_time_failure.hpp"

namespace report {

namespace {

// Removes the temporary unless it was renamed.
class Temporary {
 public:
  explicit Temporary(const std::filesystem::path& target) {
    std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    descriptor_ = mkstemp(pattern.data());
    if (descriptor_ < 0) console::throwFileFailure(errno);
    path_ = pattern;
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!renamed_) ::unlink(path_.c_str());
  }

  const std::filesystem::path& path() const { return path_; }
  int descriptor() const { return descriptor_; }

  void renameTo(const std::filesystem::path& target) {
    if (::fsync(descriptor_) != 0) console::throwFileFailure(errno);
    const int closing = ::close(descriptor_);
    descriptor_ = -1;
    if (closing != 0) console::throwFileFailure(errno);
    // mkstemp makes the file private; an output file gets the usual rights.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(path_.c_str(), 0666 & ~mask);
    if (::rename(path_.c_str(), target.c_str()) != 0) console::throwFileFailure(errno);
    renamed_ = true;
  }

 private:
  std::filesystem::path path_;
  int descriptor_ = -1;
  bool renamed_ = false;
};

}  // namespace

void writeWhole(const std::filesystem::path& path,
                const std::function<void(const std::filesystem::path& temporary)>& produce) {
  const std::filesystem::path target = path.has_parent_path() ? path : "./" / path;
  Temporary temporary(target);
  produce(temporary.path());
  temporary.renameTo(target);
}

void writeWholeText(const std::filesystem::path& path, const std::string& bytes) {
  writeWhole(path, [&bytes](const std::filesystem::path& temporary) {
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor < 0) console::throwFileFailure(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        const int error = written < 0 ? errno : ENOSPC;
        ::close(descriptor);
        console::throwFileFailure(error);
      }
      done += std::size_t(written);
    }
    if (::close(descriptor) != 0) console::throwFileFailure(errno);
  });
}

}  // namespace report
