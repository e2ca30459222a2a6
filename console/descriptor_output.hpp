#pragma once

#include <array>
#include <iosfwd>
#include <streambuf>
#include <string_view>

namespace console {

// An output stream buffer over a file descriptor (standard output) that keeps the first error
// of a write: a table lost on its way out is then reported, whenever the loss happened.
class DescriptorOutput : public std::streambuf {
 public:
  explicit DescriptorOutput(int descriptor);
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  // Writes what is buffered; the error number of the first write that failed, 0 when none did.
  int finish();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  void writeOut(const char* bytes, std::size_t count);
  void drain();

  int descriptor_;
  int error_ = 0;
  // Left uncleared: a short run then touches only the pages of the stack it writes.
  std::array<char, 64 * 1024> buffer_;
};

// The status a program ends with once its standard output is written out: a run whose output
// was lost (a full disk, a closed standard output) is no success, whatever `status` says, but
// 1 with "PREFIX: <failure>: standard output" on `errors`.
int finishedStatus(DescriptorOutput& standardOutput, int status, std::ostream& errors,
                   std::string_view prefix);

}  // namespace console
