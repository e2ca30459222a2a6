/*
 * Runs a shell command, feeds it a report through one pipe and gathers its output through another.
 * The constructor starts it; write holds bytes until a line end; finish sends the rest, closes the
 * input, waits and judges the status. abandon drops what is pending, waits a short grace and adds
 * to failedOutput_ instead of reporting a failure by exception. Once reaped_ is set, by ended or
 * stop after waitpid, all three do nothing.
 */
#include "console/printing/command_print_job.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

#include "console/run_time_failure.hpp"

extern char** environ;

namespace console {

namespace {

constexpr auto kGraceAfterCutShort = std::chrono::seconds(1);

void closeDescriptor(int& descriptor) {
  if (descriptor >= 0) ::close(descriptor);
  descriptor = -1;
}

// A past deadline gives 0 rather than a negative count, which poll reads as no limit. The cap of a
// day, 86,400,000 ms, fits an int; a longer wait just takes another round of the caller's loop.
int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return int(std::clamp<long long>(left.count(), 0, 24 * 3600 * 1000));
}

}  // namespace

CommandPrintJob::CommandPrintJob(const std::string& command, PrinterWait& wait,
                                 std::chrono::milliseconds timeout, std::string& failedOutput)
    : wait_(wait), timeout_(timeout), failedOutput_(failedOutput), output_(kOutputKept) {
  // A command that stops reading must give "Device fault", not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  int input[2];
  int outputs[2];
  // Without O_CLOEXEC the command would inherit the writing end of its own input and never see the
  // end of it. The copies made by dup2 do not carry the flag.
  if (::pipe2(input, O_CLOEXEC) != 0) throw RunTimeFailure(failure::kDeviceUnavailable);
  if (::pipe2(outputs, O_CLOEXEC) != 0) {
    ::close(input[0]);
    ::close(input[1]);
    throw RunTimeFailure(failure::kDeviceUnavailable);
  }
  // While this reading end is open, writing gives no EPIPE after the command has gone, so flush
  // has to ask ended() itself.
  unread_ = input[0];
  input_ = input[1];
  outputs_ = outputs[0];
  ::fcntl(input_, F_SETFL, O_NONBLOCK);
  ::fcntl(outputs_, F_SETFL, O_NONBLOCK);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputs[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputs[1], STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A group of its own, so that a command that hangs goes with all it started; the default
  // signal actions, since the program ignores SIGPIPE.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signalNumber : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) {
    sigaddset(&defaults, signalNumber);
  }
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  std::string shell = "/bin/sh";
  std::string flag = "-c";
  std::string text = command;
  char* arguments[] = {shell.data(), flag.data(), text.data(), nullptr};
  const int spawned = ::posix_spawn(&pid_, "/bin/sh", &actions, &attributes, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(outputs[1]);
  // A mistyped command does not come here: the shell starts, then exits with 127. The descriptors
  // are closed by hand because a constructor that throws gets no destructor call.
  if (spawned != 0) {
    pid_ = -1;
    closeDescriptor(input_);
    closeDescriptor(unread_);
    closeDescriptor(outputs_);
    throw RunTimeFailure(failure::kDeviceUnavailable);
  }
  reaped_ = false;
  // Where there is no pidfd, the end of the command's output tells that it has ended.
  ended_ = int(::syscall(SYS_pidfd_open, pid_, 0));
}

CommandPrintJob::~CommandPrintJob() {
  abandon();
}

void CommandPrintJob::write(std::string_view bytes) {
  if (reaped_) return;
  pending_ += bytes;
  if (bytes.ends_with('\n')) flush();
}

void CommandPrintJob::flush() {
  // The limit is on each stall, not on the whole report: it starts anew whenever the pipe accepts
  // bytes.
  Clock::time_point deadline = Clock::now() + timeout_;
  std::size_t done = 0;
  while (done < pending_.size()) {
    // poll skips an entry whose descriptor is -1, so closed outputs_ or a missing pidfd need no
    // special case.
    pollfd ready[3] = {{input_, POLLOUT, 0}, {outputs_, POLLIN, 0}, {ended_, POLLIN, 0}};
    wait_.waitPrinter(ready, millisecondsUntil(deadline));
    // A command blocked on a full output pipe would stop reading its input, so its output is taken
    // between writes.
    if (ready[1].revents != 0) takeOutput();
    // Ending with bytes still to be sent is a failure even with status 0.
    if (ended()) fail(verdict() ? verdict() : failure::kDeviceFault);
    if (ready[0].revents & POLLOUT) {
      const ssize_t n = ::write(input_, pending_.data() + done, pending_.size() - done);
      if (n > 0) {
        done += std::size_t(n);
        deadline = Clock::now() + timeout_;
        continue;
      }
      // A full pipe or an interrupting signal is no failure; the loop goes round until the
      // deadline.
      if (n < 0 && errno != EAGAIN && errno != EINTR) fail(failure::kDeviceFault);
    } else if (ready[0].revents != 0) {
      fail(failure::kDeviceFault);
    }
    if (Clock::now() >= deadline) fail(failure::kDeviceTimeout);
  }
  pending_.clear();
}

void CommandPrintJob::finish() {
  if (reaped_) return;
  flush();
  closeInput();
  if (!awaitEnd(wait_, Clock::now() + timeout_)) fail(failure::kDeviceTimeout);
  if (const char* failed = verdict()) fail(failed);
  stop();
}

void CommandPrintJob::abandon() {
  if (reaped_) return;
  // What is pending is the start of a line; the lines before it have gone to the command.
  closeInput();
  PlainPrinterWait plain;
  awaitEnd(plain, Clock::now() + kGraceAfterCutShort);
  if (verdict()) failedOutput_ += output_.text();
  stop();
}

bool CommandPrintJob::awaitEnd(PrinterWait& wait, Clock::time_point deadline) {
  while (!ended()) {
    if (Clock::now() >= deadline) return false;
    pollfd ready[2] = {{outputs_, POLLIN, 0}, {ended_, POLLIN, 0}};
    wait.waitPrinter(ready, millisecondsUntil(deadline));
    if (ready[0].revents != 0) takeOutput();
  }
  return true;
}

void CommandPrintJob::takeOutput() {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(outputs_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // 0 means that no process holds the writing end any more; closing outputs_ then lets ended()
    // go on to waitpid where there is no pidfd. An error, such as EAGAIN on an empty pipe, leaves
    // it open.
    if (n <= 0) {
      if (n == 0) closeDescriptor(outputs_);
      return;
    }
    output_.append(std::string_view(buffer, std::size_t(n)));
  }
}

bool CommandPrintJob::ended() {
  if (reaped_) return true;
  if (ended_ >= 0) {
    pollfd ready{ended_, POLLIN, 0};
    if (::poll(&ready, 1, 0) <= 0) return false;
  } else if (outputs_ >= 0) {
    return false;
  }
  while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
  }
  reaped_ = true;
  // What the command wrote just before it ended is still in the pipe.
  takeOutput();
  return true;
}

const char* CommandPrintJob::verdict() {
  // Still running counts as a fault; abandon relies on this when the grace runs out.
  if (!reaped_) return failure::kDeviceFault;
  // 127: the shell found no such command, so there is no printer.
  if (WIFEXITED(status_) && WEXITSTATUS(status_) == 127) return failure::kDeviceUnavailable;
  if (!WIFEXITED(status_) || WEXITSTATUS(status_) != 0) return failure::kDeviceFault;
  int unread = 0;
  // "true" exits with 0 but reads nothing: a line of 10 characters with CR LF leaves 12 bytes
  // here, so the report was not printed. This must run before stop closes unread_.
  if (::ioctl(unread_, FIONREAD, &unread) == 0 && unread > 0) return failure::kDeviceFault;
  return nullptr;
}

void CommandPrintJob::fail(const char* message) {
  // stop comes first because it reads the last output, which failedOutput_ would otherwise lack.
  stop();
  failedOutput_ += output_.text();
  throw RunTimeFailure(message);
}

// Ends the command if it still runs, with everything it started, and lets go of it.
void CommandPrintJob::stop() {
  // After waitpid the system may give the number to another process, so a reaped command is not
  // signalled.
  if (pid_ > 0 && !reaped_) {
    ::kill(-pid_, SIGKILL);
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
  }
  if (outputs_ >= 0) takeOutput();
  closeInput();
  closeDescriptor(unread_);
  closeDescriptor(outputs_);
  closeDescriptor(ended_);
  pid_ = -1;
}

// Closing tells the command that the report is over. stop calls this again after finish or
// abandon, harmlessly, since input_ is then -1.
void CommandPrintJob::closeInput() {
  closeDescriptor(input_);
}

}  // namespace console
