#include "console/descriptor_output.hpp"

#include <unistd.h>

#include <cerrno>
#include <ostream>

#include "console/run_time_failure.hpp"

namespace console {

DescriptorOutput::DescriptorOutput(int descriptor) : descriptor_(descriptor) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

void DescriptorOutput::writeOut(const char* bytes, std::size_t count) {
  while (count > 0 && error_ == 0) {
    const ssize_t n = ::write(descriptor_, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? errno : EIO;
      return;
    }
    bytes += n;
    count -= std::size_t(n);
  }
}

void DescriptorOutput::drain() {
  writeOut(pbase(), std::size_t(pptr() - pbase()));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  drain();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize DescriptorOutput::xsputn(const char* bytes, std::streamsize count) {
  if (count < epptr() - pptr()) {
    traits_type::copy(pptr(), bytes, std::size_t(count));
    pbump(int(count));
  } else {
    drain();
    writeOut(bytes, std::size_t(count));
  }
  return count;  // a loss is kept for finish, not signalled here
}

int DescriptorOutput::sync() {
  drain();
  return error_ == 0 ? 0 : -1;
}

int DescriptorOutput::finish() {
  drain();
  return error_;
}

int finishedStatus(DescriptorOutput& standardOutput, int status, std::ostream& errors,
                   std::string_view prefix) {
  const int error = standardOutput.finish();
  if (error == 0) return status;
  errors << prefix << ": " << fileFailureMessage(error) << ": standard output\n";
  return 1;
}

}  // namespace console
