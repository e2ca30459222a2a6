#include "console/value_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "console/held_signals.hpp"
#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"
#include "console/save_temporary.hpp"

namespace console {

namespace {

constexpr char kEndOfFile = 26;  // Ctrl+Z ends a file wherever it stands
constexpr std::size_t kMaxValueText = 255;
// Far more than the blanks and long lines a value file of 81 values may sensibly hold, and a
// bound to a file that runs on for ever (a huge sparse file, say).
constexpr std::size_t kMostBytesRead = std::size_t(16) << 20;

std::string folderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// A folder that is gone (also the current folder after it was removed) is a missing path,
// not a missing file.
bool folderExists(const std::string& name) {
  struct stat status {};
  return ::stat(folderOf(name).c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_nlink > 0;
}

mode_t currentMask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The file a name stands for: the name itself, or where its symbolic links lead, followed as
// an open follows them (also to a file that does not exist yet).
std::string linkTarget(const std::string& name) {
  constexpr int kMostLinks = 40;
  std::string path = name;
  for (int links = 0; links < kMostLinks; ++links) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return path;
    if (std::size_t(length) == target.size()) throwFileFailure(ENAMETOOLONG);
    target.resize(std::size_t(length));
    path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
  }
  throwFileFailure(ELOOP);
}

[[noreturn]] void failOnName(const std::string& name, int errorNumber) {
  if (errorNumber == ENOENT && !folderExists(name)) throw RunTimeFailure(failure::kPathNotFound);
  throwFileFailure(errorNumber);
}

bool writeAll(int descriptor, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += std::size_t(n);
  }
  return true;
}

}  // namespace

std::string valueText(float value) {
  std::string text = numberToText(value);
  if (text[0] == ' ') text.erase(0, 1);
  return text;
}

ValueFileReader::ValueFileReader(const std::string& name) {
  // Without blocking: a FIFO that nobody writes would hold the open for good.
  descriptor_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  struct stat status {};
  if (descriptor_ < 0) {
    const int error = errno;
    if (::stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
      throw RunTimeFailure(failure::kAccess);  // a socket, say, refuses the open itself
    }
    failOnName(name, error);
  }
  if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor_);
    throw RunTimeFailure(failure::kAccess);
  }
}

ValueFileReader::~ValueFileReader() {
  ::close(descriptor_);
}

int ValueFileReader::peek() {
  if (ended_) return -1;
  if (position_ == length_) {
    if (bytesRead_ >= kMostBytesRead) throw RunTimeFailure(failure::kAccess);
    ssize_t n = 0;
    while ((n = ::read(descriptor_, buffer_.data(), buffer_.size())) < 0 && errno == EINTR) {
    }
    if (n < 0) throwFileFailure(errno == EISDIR ? EISDIR : EIO);
    position_ = 0;
    length_ = std::size_t(n);
    bytesRead_ += length_;
    if (n == 0) ended_ = true;
  }
  if (!ended_ && buffer_[position_] == kEndOfFile) ended_ = true;
  return ended_ ? -1 : (unsigned char)buffer_[position_];
}

float ValueFileReader::readValue() {
  const auto skipBlanks = [this] {
    while (at(' ')) ++position_;
  };
  skipBlanks();
  if (peek() < 0) throw RunTimeFailure(failure::kPastEnd);
  std::string text;
  for (int c; (c = peek()) >= 0 && c != ',' && c != ' ' && c != '\r' && c != '\n';) {
    if (text.size() < kMaxValueText) text += char(c);
    ++position_;
  }
  skipBlanks();
  if (at(',')) {
    ++position_;
    skipBlanks();
  }
  if (at('\r')) ++position_;
  if (at('\n')) ++position_;
  return leadingNumber(text);
}

ValueFileWriter::ValueFileWriter(const std::string& name)
    : held_(std::make_unique<HeldSignals>()), target_(linkTarget(name)) {
  struct stat status {};
  replacing_ = ::stat(target_.c_str(), &status) == 0;
  // A folder, a FIFO or a device is never replaced by a file.
  if (replacing_ && !S_ISREG(status.st_mode)) throw RunTimeFailure(failure::kAccess);
  // The replacement keeps the refusal of a file that may not be written.
  if (replacing_ && ::access(target_.c_str(), W_OK) != 0) failOnName(target_, errno);
  mode_ = replacing_ ? status.st_mode & 07777 : 0666 & ~currentMask();
  owner_ = status.st_uid;
  group_ = status.st_gid;
  const std::string folder = folderOf(target_);
  const std::string base = target_.substr(target_.rfind('/') + 1);
  removeStaleTemporaries(folder, base);
  SaveTemporary temporary = createSaveTemporary(folder, base);
  if (temporary.descriptor < 0) {
    if (errno == ENOENT) throw RunTimeFailure(failure::kPathNotFound);
    throwFileFailure(errno);
  }
  temporary_ = std::move(temporary.path);
  descriptor_ = temporary.descriptor;
}

ValueFileWriter::~ValueFileWriter() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void ValueFileWriter::writeValue(float value) {
  content_ += valueText(value) + "\r\n";
}

void ValueFileWriter::fail(int errorNumber) {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  ::unlink(temporary_.c_str());
  temporary_.clear();
  throwFileFailure(errorNumber);
}

// Giving a file away takes a right most users lack: then the group alone, then nothing.
void ValueFileWriter::keepOwnerAndMode() {
  if (replacing_ && ::fchown(descriptor_, owner_, group_) != 0) {
    ::fchown(descriptor_, uid_t(-1), group_);
  }
  if (::fchmod(descriptor_, mode_) != 0) fail(errno);
}

void ValueFileWriter::close() {
  if (!writeAll(descriptor_, content_)) fail(errno);
  if (::fsync(descriptor_) != 0) fail(errno);
  keepOwnerAndMode();
  if (::close(descriptor_) != 0) {
    descriptor_ = -1;
    fail(errno);
  }
  descriptor_ = -1;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    temporary_.clear();
    failOnName(target_, error);
  }
  temporary_.clear();
  // The rename itself is made durable by syncing the folder.
  const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

std::vector<float> readValueFile(const std::string& name, std::size_t count) {
  ValueFileReader reader(name);
  std::vector<float> values;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) values.push_back(reader.readValue());
  return values;
}

void writeValueFile(const std::string& name, std::span<const float> values) {
  ValueFileWriter writer(name);
  for (float v : values) writer.writeValue(v);
  writer.close();
}

}  // namespace console
