#pragma once

// One run of a program as a child, for the benchmarks of whole processes: fork, exec and wait.
// A fork, not posix_spawn: a child that shares the parent's memory until its exec is charged
// the parent's peak.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct ChildEnd {
  int status = -1;  // the exit status, or -1 when the child did not exit
  long peakKilobytes = 0;
};

// `arguments` ends with a null pointer, as `environment` does (the parent's when none is given).
// Standard input and output are /dev/null, standard error too when `quiet`; the child starts in
// `folder` when one is given.
inline ChildEnd runChild(char* const* arguments, const char* folder = nullptr, bool quiet = false,
                         char* const* environment = nullptr) {
  const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(nothing, STDIN_FILENO);
    ::dup2(nothing, STDOUT_FILENO);
    if (quiet) ::dup2(nothing, STDERR_FILENO);
    if (folder == nullptr || ::chdir(folder) == 0)
      ::execve(arguments[0], arguments, environment ? environment : environ);
    ::_exit(127);
  }
  ::close(nothing);
  ChildEnd end;
  if (child < 0) return end;
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
  end.peakKilobytes = usage.ru_maxrss;
  return end;
}

}  // namespace
