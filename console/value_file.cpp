#include "console/value_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"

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

ValueFileWriter::ValueFileWriter(std::string name) : name_(std::move(name)) {
  struct stat status {};
  const bool exists = ::stat(name_.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) throw RunTimeFailure(failure::kAccess);
  // The replacement keeps the refusal of a file that may not be written.
  if (exists && ::access(name_.c_str(), W_OK) != 0) failOnName(name_, errno);
  temporary_ = folderOf(name_) + "/." + name_.substr(name_.rfind('/') + 1) + ".XXXXXX";
  descriptor_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
  if (descriptor_ < 0) {
    const int error = errno;
    temporary_.clear();
    if (error == ENOENT) throw RunTimeFailure(failure::kPathNotFound);
    throwFileFailure(error);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(descriptor_, exists ? (status.st_mode & 07777) : (0666 & ~mask));
}

ValueFileWriter::~ValueFileWriter() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

ValueFileWriter::HeldSignals::HeldSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&held, signalNumber);
  ::sigprocmask(SIG_BLOCK, &held, &before_);
}

// A signal that came meanwhile is delivered now.
ValueFileWriter::HeldSignals::~HeldSignals() {
  ::sigprocmask(SIG_SETMASK, &before_, nullptr);
}

void ValueFileWriter::writeValue(float value) {
  content_ += valueText(value) + "\r\n";
}

void ValueFileWriter::fail(int errorNumber) {
  ::close(descriptor_);
  descriptor_ = -1;
  ::unlink(temporary_.c_str());
  temporary_.clear();
  throwFileFailure(errorNumber);
}

void ValueFileWriter::close() {
  if (!writeAll(descriptor_, content_)) fail(errno);
  if (::fsync(descriptor_) != 0) fail(errno);
  if (::close(descriptor_) != 0) {
    descriptor_ = -1;
    fail(errno);
  }
  descriptor_ = -1;
  if (::rename(temporary_.c_str(), name_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary_.c_str());
    temporary_.clear();
    failOnName(name_, error);
  }
  temporary_.clear();
  // The rename itself is made durable by syncing the folder.
  const int folder = ::open(folderOf(name_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
