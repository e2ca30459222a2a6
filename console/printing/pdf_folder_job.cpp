#include "console/printing/pdf_folder_job.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "console/run_time_failure.hpp"

namespace console {

namespace {

std::string descriptorPath(int descriptor) {
  return "/proc/self/fd/" + std::to_string(descriptor);
}

}  // namespace

std::string timedStem(const std::string& kind, std::time_t time) {
  std::tm local{};
  ::localtime_r(&time, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return kind + "-" + stamp;
}

PdfFolderJob::PdfFolderJob(const std::filesystem::path& folder, const JobName& name,
                           std::time_t started, Paper paper, std::vector<std::string>& printed)
    : folder_(folder), stem_(timedStem(name.kind, started)), printed_(printed) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  descriptor_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  // A file without a name is named through /proc; without /proc (a container, a chroot) it
  // could never be named, so the hidden temporary serves there too.
  if (descriptor_ >= 0 && ::access(descriptorPath(descriptor_).c_str(), F_OK) != 0) {
    ::close(descriptor_);
    descriptor_ = -1;
    errno = EOPNOTSUPP;
  }
  if (descriptor_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    std::string pattern = (folder_ / ("." + stem_ + "-XXXXXX")).string();
    descriptor_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor_ >= 0) {
      temporary_ = pattern;
      ::fchmod(descriptor_, 0644);
    }
  }
  // A folder that cannot be made or written: there is no printer.
  if (descriptor_ < 0) throw RunTimeFailure(failure::kDeviceUnavailable);
  try {
    paper_ = std::make_unique<PdfPaper>(descriptor_, paper, name.title, started);
  } catch (const RunTimeFailure&) {
    release();
    throw;
  }
}

PdfFolderJob::~PdfFolderJob() {
  abandon();
}

void PdfFolderJob::write(std::string_view bytes) {
  if (paper_ && !paper_->feed(bytes)) fail(failure::kDeviceFault);
}

void PdfFolderJob::finish() {
  if (!paper_) return;
  if (!paper_->finish() || ::fsync(descriptor_) != 0) fail(failure::kDeviceFault);
  publish();
  release();
}

void PdfFolderJob::abandon() {
  try {
    finish();
  } catch (const RunTimeFailure&) {
    // The report's own failure is the one reported.
  }
}

// Gives the whole file its name: a link, which never replaces a file already there.
void PdfFolderJob::publish() {
  const std::string source = temporary_.empty() ? descriptorPath(descriptor_) : temporary_;
  const int flags = temporary_.empty() ? AT_SYMLINK_FOLLOW : 0;
  for (int number = 1;; ++number) {
    const std::string name =
        stem_ + (number == 1 ? std::string() : "-" + std::to_string(number)) + ".pdf";
    const std::string path = (folder_ / name).string();
    if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, path.c_str(), flags) == 0) {
      printed_.push_back(path);
      return;
    }
    if (errno != EEXIST) fail(failure::kDeviceFault);
  }
}

void PdfFolderJob::fail(const char* message) {
  release();
  throw RunTimeFailure(message);
}

void PdfFolderJob::release() {
  paper_.reset();
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace console
