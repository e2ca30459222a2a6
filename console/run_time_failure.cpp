#include "console/run_time_failure.hpp"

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

}  // namespace console
