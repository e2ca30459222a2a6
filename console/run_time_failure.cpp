#include "console/run_time_failure.hpp"

#include <sys/stat.h>

#include <cerrno>

namespace console {

const char* fileFailureMessage(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return failure::kFileNotFound;
    case ENOTDIR:
      return failure::kPathNotFound;
    case EISDIR:
    case EACCES:
    case ETXTBSY:
      return failure::kAccess;
    case EROFS:
    case EPERM:
      return failure::kPermission;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return failure::kDiskFull;
    case EMFILE:
    case ENFILE:
      return failure::kTooManyFiles;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return failure::kBadFileName;
    case ENXIO:
    case ENODEV:
      return failure::kDeviceUnavailable;
    default:
      return failure::kDeviceIo;
  }
}

void throwFileFailure(int errorNumber) {
  throw RunTimeFailure(fileFailureMessage(errorNumber));
}

std::string folderOf(const std::string& name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

void throwNamedFileFailure(const std::string& name, int errorNumber) {
  struct stat status {};
  const bool folderExists = ::stat(folderOf(name).c_str(), &status) == 0 &&
                            S_ISDIR(status.st_mode) && status.st_nlink > 0;
  if (errorNumber == ENOENT && !folderExists) throw RunTimeFailure(failure::kPathNotFound);
  throwFileFailure(errorNumber);
}

}  // namespace console
