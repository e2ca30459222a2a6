#include "console/terminal/printer_sinks.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "console/run_time_failure.hpp"

namespace console {

std::string printerDestination() {
  const char* setting = std::getenv("TALLOWAY_PRINTER");
  return setting && *setting ? setting : "PRINTER.TXT";
}

SettingPrinterSink::~SettingPrinterSink() {
  try {
    close();
  } catch (const RunTimeFailure&) {
    // Too late to report: the program is ending already.
  }
}

void SettingPrinterSink::open() {
  if (destination_.starts_with("|")) {
    // A printer command that stops reading must give "Device fault", not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    pipe_ = ::popen(destination_.c_str() + 1, "w");
    if (!pipe_) throw RunTimeFailure(failure::kDeviceUnavailable);
  } else {
    // Without O_NONBLOCK a named pipe that nobody reads would hold the program in open for
    // good; this way it is a printer that is not there. Writes block again as a printer's do.
    descriptor_ =
        ::open(destination_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    if (descriptor_ < 0) throw RunTimeFailure(failure::kDeviceUnavailable);
    ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
  }
}

void SettingPrinterSink::write(std::string_view bytes) {
  if (!pipe_ && descriptor_ < 0) open();
  pending_ += bytes;
  if (bytes.ends_with('\n')) flush();
}

void SettingPrinterSink::flush() {
  if (pending_.empty()) return;
  bool ok = true;
  if (pipe_) {
    ok = std::fwrite(pending_.data(), 1, pending_.size(), pipe_) == pending_.size() &&
         std::fflush(pipe_) == 0;
  } else {
    std::size_t done = 0;
    while (ok && done < pending_.size()) {
      const ssize_t n = ::write(descriptor_, pending_.data() + done, pending_.size() - done);
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) done += std::size_t(n);
    }
  }
  pending_.clear();
  if (ok) return;
  // A command that is not there is found out by the first write as often as by its end.
  if (pipe_ && endCommand() == failure::kDeviceUnavailable) {
    throw RunTimeFailure(failure::kDeviceUnavailable);
  }
  throw RunTimeFailure(failure::kDeviceFault);
}

// A command that could not run or failed took the bytes nowhere; its status is the only sign
// of that (127: the shell found no such command, so there is no printer).
const char* SettingPrinterSink::endCommand() {
  const int status = ::pclose(pipe_);
  pipe_ = nullptr;
  if (status == 0) return nullptr;
  return WIFEXITED(status) && WEXITSTATUS(status) == 127 ? failure::kDeviceUnavailable
                                                         : failure::kDeviceFault;
}

void SettingPrinterSink::close() {
  if (!pipe_ && descriptor_ < 0) return;
  std::string failed;
  try {
    flush();
  } catch (const RunTimeFailure& f) {
    failed = f.what();
  }
  if (pipe_) {
    const char* ended = endCommand();
    if (ended && failed.empty()) failed = ended;
  }
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  if (!failed.empty()) throw RunTimeFailure(failed);
}

}  // namespace console
