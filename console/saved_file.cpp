#include "console/saved_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "console/held_signals.hpp"
#include "console/run_time_failure.hpp"
#include "console/save_temporary.hpp"

namespace console {

namespace {

// Large enough that a long table costs few system calls, small enough to stay out of sight.
constexpr std::size_t kPieceSize = std::size_t(64) << 10;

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

bool writeAll(int descriptor, std::string_view bytes) {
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

SavedFile::SavedFile(const std::string& name)
    : held_(std::make_unique<HeldSignals>()), target_(linkTarget(name)) {
  struct stat status {};
  replacing_ = ::stat(target_.c_str(), &status) == 0;
  // A folder, a FIFO or a device is never replaced by a file.
  if (replacing_ && !S_ISREG(status.st_mode)) throw RunTimeFailure(failure::kAccess);
  // The replacement keeps the refusal of a file that may not be written.
  if (replacing_ && ::access(target_.c_str(), W_OK) != 0) throwNamedFileFailure(target_, errno);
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

// The temporary goes while it is still locked: once let go, another save may take it for
// stale, and its name for its own.
void SavedFile::discard() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

SavedFile::~SavedFile() {
  discard();
}

void SavedFile::fail(int errorNumber) {
  discard();
  throwFileFailure(errorNumber);
}

void SavedFile::writeOut(std::string_view bytes) {
  if (descriptor_ < 0) throwFileFailure(EBADF);  // a save that failed takes nothing more
  if (!writeAll(descriptor_, bytes)) fail(errno);
}

void SavedFile::write(std::string_view bytes) {
  if (pending_.size() + bytes.size() < kPieceSize) {
    pending_.append(bytes);
    return;
  }
  // A long save (a table written as it is computed) gives way to a signal that would end the
  // program: the temporary goes, and the signal is delivered once the save is let go.
  if (held_->anyWaiting()) fail(EINTR);
  writeOut(pending_);
  pending_.clear();
  if (bytes.size() >= kPieceSize) {
    writeOut(bytes);
  } else {
    pending_.append(bytes);
  }
}

// Giving a file away takes a right most users lack: then the group alone, then nothing.
void SavedFile::keepOwnerAndMode() {
  if (replacing_ && ::fchown(descriptor_, owner_, group_) != 0) {
    ::fchown(descriptor_, uid_t(-1), group_);
  }
  if (::fchmod(descriptor_, mode_) != 0) fail(errno);
}

void SavedFile::commit() {
  writeOut(pending_);
  pending_.clear();
  if (::fsync(descriptor_) != 0) fail(errno);
  keepOwnerAndMode();
  // Closing is the last check of the writes, but it also lets go of the lock that tells other
  // saves this temporary is alive; a second descriptor holds the lock until the rename.
  const int lockHolder = ::fcntl(descriptor_, F_DUPFD_CLOEXEC, 0);
  if (lockHolder < 0) fail(errno);
  const bool closed = ::close(descriptor_) == 0;
  descriptor_ = lockHolder;
  if (!closed) fail(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    discard();
    throwNamedFileFailure(target_, error);
  }
  temporary_.clear();
  ::close(descriptor_);
  descriptor_ = -1;
  // The rename itself is made durable by syncing the folder.
  const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

void saveFile(const std::string& name, std::string_view bytes) {
  SavedFile file(name);
  file.write(bytes);
  file.commit();
}

}  // namespace console
