#pragma once

#include <stdexcept>
#include <string>

namespace console {

// The one way a program ends on an error: thrown where it happens, reported once by the
// program runner with the message, the location and "Hit any key to return to system".
class RunTimeFailure : public std::runtime_error {
 public:
  explicit RunTimeFailure(const std::string& message) : std::runtime_error(message) {}
};

namespace failure {
inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kPathNotFound = "Path not found";
inline constexpr const char* kAccess = "Path/File access error";
inline constexpr const char* kPermission = "Permission denied";
inline constexpr const char* kDiskNotReady = "Disk not ready";
inline constexpr const char* kDiskMedia = "Disk-media error";
inline constexpr const char* kDeviceIo = "Device I/O error";
inline constexpr const char* kDiskFull = "Disk full";
inline constexpr const char* kTooManyFiles = "Too many files";
inline constexpr const char* kBadFileName = "Bad file name";
inline constexpr const char* kPastEnd = "Input past end of file";
inline constexpr const char* kDeviceTimeout = "Device timeout";
inline constexpr const char* kDeviceFault = "Device fault";
inline constexpr const char* kOutOfPaper = "Out of paper";
inline constexpr const char* kDeviceUnavailable = "Device unavailable";
inline constexpr const char* kOverflow = "Overflow";
inline constexpr const char* kDivisionByZero = "Division by zero";
inline constexpr const char* kIllegalFunctionCall = "Illegal function call";
inline constexpr const char* kSubscript = "Subscript out of range";
inline constexpr const char* kBreak = "*Break*";
}  // namespace failure

// The message for an operating-system error of a file operation.
const char* fileFailureMessage(int errorNumber);

// The folder of a file's name: "." for a bare name.
std::string folderOf(const std::string& name);

[[noreturn]] void throwFileFailure(int errorNumber);

// The same for an operation on a name: a missing file in a folder that is gone (also the
// current folder after it was removed) is a missing path, not a missing file.
[[noreturn]] void throwNamedFileFailure(const std::string& name, int errorNumber);

}  // namespace console
