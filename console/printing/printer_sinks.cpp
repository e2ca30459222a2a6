/*
 * Routes printer bytes either straight to a file or into one job per report, as the destination's
 * form decides once at construction. For a command or folder, the first byte creates the job, and
 * the line end after a form feed finishes it; the next byte starts another. File output has no
 * jobs: it gathers in pending_ and goes out when a piece ends in a newline. close() settles
 * whichever of the two is open.
 */
#include "console/printing/printer_sinks.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "console/printing/command_print_job.hpp"
#include "console/printing/pdf_folder_job.hpp"
#include "console/printing/pdf_paper.hpp"
#include "console/run_time_failure.hpp"

namespace console {

namespace {

bool isFolder(const std::string& destination) {
  struct stat status {};
  return destination.ends_with('/') ||
         (::stat(destination.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
}

}  // namespace

std::string printerDestination() {
  const char* setting = std::getenv("TALLOWAY_PRINTER");
  return setting && *setting ? setting : "PRINTER.TXT";
}

std::chrono::milliseconds printerTimeout() {
  const char* setting = std::getenv("TALLOWAY_PRINTER_TIMEOUT");
  char* end = nullptr;
  const double seconds = setting ? std::strtod(setting, &end) : 0;
  // The whole value must be a number above 0 and at most 86400: "2.5" gives 2500 ms, while "10s"
  // leaves a tail and gives 30 s. Writing !(seconds > 0) also turns away NaN.
  if (!setting || end == setting || *end != '\0' || !(seconds > 0) || seconds > 86400) {
    return std::chrono::seconds(30);
  }
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
}

SettingPrinterSink::SettingPrinterSink(std::string destination)
    : SettingPrinterSink(std::move(destination), nullptr, printerTimeout(),
                         [] { return std::time(nullptr); }) {}

SettingPrinterSink::SettingPrinterSink(std::string destination, PrinterWait& wait,
                                       std::chrono::milliseconds timeout, Clock clock)
    : SettingPrinterSink(std::move(destination), &wait, timeout, std::move(clock)) {}

// kind_ is worked out from destination_, which is declared first and so already holds the moved
// string. The "|" test precedes isFolder, so a command ending in "/" stays a command.
SettingPrinterSink::SettingPrinterSink(std::string destination, PrinterWait* wait,
                                       std::chrono::milliseconds timeout, Clock clock)
    : destination_(std::move(destination)),
      kind_(destination_.starts_with("|") ? Kind::Command
            : isFolder(destination_)      ? Kind::Folder
                                          : Kind::File),
      wait_(wait ? *wait : plain_),
      timeout_(timeout),
      clock_(std::move(clock)) {}

SettingPrinterSink::~SettingPrinterSink() {
  try {
    close(true);
  } catch (const RunTimeFailure&) {
    // Too late to report: the program is ending already.
  }
}

// Call this before a report's first byte, since startJob reads name_ then; the default name
// returns when the report ends.
void SettingPrinterSink::nameJob(std::string_view kind, std::string_view title) {
  name_ = JobName{std::string(kind), std::string(title)};
}

void SettingPrinterSink::write(std::string_view bytes) {
  if (kind_ == Kind::File) {
    writeFile(bytes);
    return;
  }
  while (!bytes.empty()) {
    if (!job_) job_ = startJob();
    std::size_t length = bytes.size();
    bool ends = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // The flag outlives the call, so a form feed line may arrive in pieces: after "A\f", the
      // piece "\r\nB" ends the report at its newline and B starts the next one.
      if (bytes[i] == '\f') afterFormFeed_ = true;
      if (bytes[i] == '\n' && afterFormFeed_) {
        length = i + 1;
        ends = true;
        break;
      }
    }
    job_->write(bytes.substr(0, length));
    bytes.remove_prefix(length);
    if (ends) endJob();
  }
}

std::unique_ptr<PrintJob> SettingPrinterSink::startJob() {
  if (kind_ == Kind::Command) {
    return std::make_unique<CommandPrintJob>(destination_.substr(1), wait_, timeout_,
                                             failedOutput_);
  }
  return std::make_unique<PdfFolderJob>(destination_, name_, clock_(), paperSetting(), printed_);
}

void SettingPrinterSink::endJob() {
  // If this throws, job_ stays set, and a later close(true) calls abandon, which does nothing
  // after the job's own failure.
  job_->finish();
  job_.reset();
  name_ = JobName{};
  afterFormFeed_ = false;
}

void SettingPrinterSink::writeFile(std::string_view bytes) {
  if (descriptor_ < 0) {
    // Without O_NONBLOCK a named pipe that nobody reads would hold the program in open for
    // good; this way it is a printer that is not there. Writes block again as a printer's do.
    descriptor_ =
        ::open(destination_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    if (descriptor_ < 0) throw RunTimeFailure(failure::kDeviceUnavailable);
    ::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
  }
  pending_ += bytes;
  // Only the end of the piece counts: "a\nb" waits whole in pending_ until a later piece ends in a
  // newline or close() runs.
  if (bytes.ends_with('\n')) flushFile();
}

void SettingPrinterSink::flushFile() {
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < pending_.size()) {
    const ssize_t n = ::write(descriptor_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += std::size_t(n);
  }
  // Cleared on failure too, so a later write or close does not send these bytes again.
  pending_.clear();
  if (!ok) throw RunTimeFailure(failure::kDeviceFault);
}

void SettingPrinterSink::close(bool cutShort) {
  if (job_) {
    // Taken out of job_ first, so that even when finish throws the sink holds no job and a second
    // close does nothing.
    std::unique_ptr<PrintJob> job = std::move(job_);
    name_ = JobName{};
    afterFormFeed_ = false;
    if (cutShort) {
      job->abandon();
    } else {
      job->finish();
    }
    return;
  }
  if (descriptor_ < 0) return;
  std::string failed;
  try {
    flushFile();
  } catch (const RunTimeFailure& f) {
    // The failure is held back until the descriptor is closed and reset.
    failed = f.what();
  }
  ::close(descriptor_);
  descriptor_ = -1;
  if (!failed.empty()) throw RunTimeFailure(failed);
}

}  // namespace console
