#include "console/save_temporary.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string_view>

namespace console {

namespace {

constexpr mode_t kTemporaryMode = 0200;
constexpr int kRandomLength = 6;  // the XXXXXX of mkostemp, letters and digits
constexpr int kCreationAttempts = 8;

std::string prefixOf(const std::string& base) {
  return "." + base + ".";
}

bool isTemporaryName(std::string_view name, const std::string& prefix) {
  if (name.size() != prefix.size() + kRandomLength || !name.starts_with(prefix)) return false;
  for (const char c : name.substr(prefix.size())) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool looksLikeTemporary(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_nlink == 1 &&
         (status.st_mode & 07777) == kTemporaryMode && status.st_uid == ::geteuid();
}

void lock(int descriptor) {
  while (::flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {
  }
}

}  // namespace

SaveTemporary createSaveTemporary(const std::string& folder, const std::string& base) {
  for (int attempt = 0; attempt < kCreationAttempts; ++attempt) {
    SaveTemporary temporary{folder + "/" + prefixOf(base) + std::string(kRandomLength, 'X')};
    // The mode comes with the creation, so that no moment shows another.
    const mode_t mask = ::umask(0777 & ~kTemporaryMode);
    temporary.descriptor = ::mkostemp(temporary.path.data(), O_CLOEXEC);
    const int error = errno;
    ::umask(mask);
    if (temporary.descriptor < 0) {
      errno = error;
      return {};
    }
    lock(temporary.descriptor);
    // A save that took it for stale before the lock has removed it from its name: make another.
    struct stat own {
    }, named{};
    if (::fstat(temporary.descriptor, &own) == 0 && ::lstat(temporary.path.c_str(), &named) == 0 &&
        sameFile(own, named)) {
      return temporary;
    }
    ::close(temporary.descriptor);
  }
  errno = EEXIST;
  return {};
}

void removeStaleTemporaries(const std::string& folder, const std::string& base) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  const int folderDescriptor = ::dirfd(listing);
  const std::string prefix = prefixOf(base);
  while (const dirent* entry = ::readdir(listing)) {
    const char* name = entry->d_name;
    struct stat named {};
    if (!isTemporaryName(name, prefix) ||
        ::fstatat(folderDescriptor, name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !looksLikeTemporary(named)) {
      continue;
    }
    const int descriptor =
        ::openat(folderDescriptor, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) continue;
    struct stat opened {
    }, stillNamed{};
    if (::fstat(descriptor, &opened) == 0 && sameFile(opened, named) &&
        ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderDescriptor, name, &stillNamed, AT_SYMLINK_NOFOLLOW) == 0 &&
        sameFile(stillNamed, opened)) {
      ::unlinkat(folderDescriptor, name, 0);
    }
    ::close(descriptor);
  }
  ::closedir(listing);
}

}  // namespace console
