// A terminal type the interactive backend cannot draw on is refused before anything is drawn:
// the reason on standard error and status 1. The program runs on a pseudo-terminal of its own.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

struct Ended {
  int status = -1;  // the exit status, or -1 when the program did not exit by itself
  std::string output;
};

Ended runOnTerminal(const std::string& program, const std::string& type) {
  int terminal = -1;
  const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child < 0) return {};
  if (child == 0) {
    ::setenv("TERM", type.c_str(), 1);
    ::alarm(10);  // a program that waits for keys instead ends the test with a failure
    ::execl(program.c_str(), program.c_str(), nullptr);
    ::_exit(104);
  }
  Ended ended;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(terminal, buffer, sizeof buffer);
    if (n > 0) {
      ended.output.append(buffer, std::size_t(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the program has gone
    }
  }
  ::close(terminal);
  int raw = 0;
  ::waitpid(child, &raw, 0);
  if (WIFEXITED(raw)) ended.status = WEXITSTATUS(raw);
  return ended;
}

TEST(TerminalType, TypesThatCannotShowTheScreenAreRefused) {
  struct Case {
    std::string program, type, reason;
  } const cases[] = {
      {ORBEK_PATH, "dumb", "cannot use the terminal type \"dumb\": it cannot place the cursor"},
      {ZOVODA_PATH, "dumb", "cannot use the terminal type \"dumb\": it cannot place the cursor"},
      {ORBEK_PATH, "no-such-terminal", "cannot use the terminal type \"no-such-terminal\""},
  };
  for (const Case& test : cases) {
    const Ended ended = runOnTerminal(test.program, test.type);
    EXPECT_EQ(ended.status, 1) << test.type << "\n" << ended.output;
    EXPECT_NE(ended.output.find(test.reason), std::string::npos) << test.type << "\n"
                                                                 << ended.output;
  }
}

}  // namespace
