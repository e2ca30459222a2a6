// Arbitrary bytes as a value file: reading never fails otherwise than past its end, every value
// is a finite number, and every value takes at least one byte.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/run_time_failure.hpp"
#include "console/value_file.hpp"

namespace {

void require(bool condition) {
  if (!condition) __builtin_trap();
}

// One file per fuzzing process, rewritten for every input and removed at the end.
class ScratchFile {
 public:
  ScratchFile() {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder && *folder ? folder : "/tmp") + "/talloway-fuzz-XXXXXX";
    const int descriptor = ::mkstemp(path_.data());
    require(descriptor >= 0);
    ::close(descriptor);
  }
  ~ScratchFile() { ::unlink(path_.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }
  void write(const std::uint8_t* data, std::size_t size) const {
    const int descriptor = ::open(path_.c_str(), O_WRONLY | O_TRUNC);
    require(descriptor >= 0);
    for (std::size_t done = 0; done < size;) {
      const ssize_t n = ::write(descriptor, data + done, size - done);
      require(n > 0);
      done += std::size_t(n);
    }
    ::close(descriptor);
  }

 private:
  std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile file;
  file.write(data, size);
  try {
    console::ValueFileReader reader(file.path());
    for (std::size_t i = 0; i <= size; ++i) require(std::isfinite(reader.readValue()));
    require(false);  // more values than bytes
  } catch (const console::RunTimeFailure& failure) {
    require(std::string_view(failure.what()) == console::failure::kPastEnd);
  }
  return 0;
}
