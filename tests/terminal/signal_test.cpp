// SIGTERM, SIGHUP, SIGINT and the Ctrl+C key in the interactive backend, in a real terminal
// (a tmux pane): the program ends as it should, and the terminal is given back as it was:
// the same modes (echo, cooked input), the cursor shown, the normal screen, no colours left
// in force. Ctrl+C and SIGINT are the break: "*Break*" with the failure report.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/file_lines.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

using namespace std::chrono_literals;
using test_support::ScratchFolder;

const std::string kOrbek = ORBEK_PATH;
const std::string kZovoda = ZOVODA_PATH;
const std::string kAfterMark = "AFTER-MARK";

// "RP" of a single household of 65 in 1993 with nothing that grows: a payout table of many
// years runs on without a pause or an overflow after the one at 70.
std::string stillHousehold() {
  std::vector<std::string> slots(31, "0");
  slots[1] = "1";
  slots[2] = "1993";
  slots[3] = "65";
  slots[5] = "1";
  slots[6] = "5";
  return test_support::fileLines(slots);
}
const std::string kStillHousehold = stillHousehold();

std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

// The output of a shell command.
std::string output(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

bool haveTmux() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

// A tmux server and session of the test's own, whose one pane runs the program from a scratch
// folder and, when it has ended, notes its status and the terminal modes and prints a mark.
class Pane {
 public:
  // `rp` is written as the file "RP" of the folder first, unless it is empty.
  Pane(const std::string& program, const std::string& rp)
      : server_("talloway-test-" + std::to_string(::getpid()) + "-" + std::to_string(next_++)) {
    if (!rp.empty()) folder_.write("RP", rp);
    const std::string folder = folder_.path().string();
    const std::string script = "cd " + quoted(folder) + " && stty -g > before; " + quoted(program) +
                               "; echo $? > status; stty -g > after; " + "stty -a > modes; echo " +
                               kAfterMark + "; exec sleep 60";
    std::system((tmux() + " -f /dev/null new-session -d -x 100 -y 30 -s main " +
                 quoted("sh -c " + quoted(script)))
                    .c_str());
  }
  ~Pane() { std::system((tmux() + " kill-server 2>/dev/null").c_str()); }
  Pane(const Pane&) = delete;
  Pane& operator=(const Pane&) = delete;

  std::string screen(bool withAttributes = false) const {
    return output(tmux() + " capture-pane -p " + (withAttributes ? "-e " : "") + "-t main");
  }
  std::string show(const std::string& format) const {
    std::string text = output(tmux() + " display-message -p -t main " + quoted(format));
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  // True once the text is on the pane; gives up after a few seconds.
  bool waitFor(const std::string& text, int tries = 100) const {
    for (int i = 0; i < tries; ++i) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  void keys(const std::string& tmuxKeys) const {
    std::system((tmux() + " send-keys -t main " + tmuxKeys).c_str());
  }
  // The program's process: the one child of the pane's shell.
  pid_t program() const {
    const std::string shell = show("#{pane_pid}");
    return pid_t(std::atoi(read("/proc/" + shell + "/task/" + shell + "/children").c_str()));
  }
  std::string file(const std::string& name) const { return folder_.read(name); }

 private:
  std::string tmux() const { return "tmux -L " + server_; }
  static std::string read(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  static inline int next_ = 0;
  ScratchFolder folder_;
  std::string server_;
};

struct Case {
  const char* name;
  std::string program;
  std::string ready;     // a text on the pane once the program waits where the case acts
  std::string keysUpTo;  // tmux keys that bring the program there after its first screen
  std::string keysThen;  // tmux keys sent once it is there, before the signal
  int signal;            // sent to the program, or 0 for the Ctrl+C key
  int status;            // as the shell reports it: 128 + the signal when it ends the program
  std::string shown;     // a text on the pane after the end, or ""
};

TEST(TerminalSignals, EveryWayOutGivesTheTerminalBack) {
  if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
  const Case cases[] = {
      {"SIGTERM at the title", kOrbek, "TALLOWAY", "", "", SIGTERM, 128 + SIGTERM, ""},
      {"SIGHUP at the menu", kOrbek, "MAKE SELECTION", "Space", "", SIGHUP, 128 + SIGHUP, ""},
      {"SIGTERM while typing", kOrbek, "? 12", "Space 1 Space 1 2", "", SIGTERM, 128 + SIGTERM, ""},
      {"Ctrl+C at the menu", kOrbek, "MAKE SELECTION", "Space", "", 0, 1, "*Break* in mainMenu"},
      {"Ctrl+C while typing", kOrbek, "? 12", "Space 1 Space 1 2", "", 0, 1,
       "*Break* in enterNetWorth"},
      {"SIGINT at the menu", kOrbek, "MAKE SELECTION", "Space", "", SIGINT, 1,
       "*Break* in mainMenu"},
      {"zovoda: SIGTERM at the title", kZovoda, "ZOVODAMENT PROGRAM", "", "", SIGTERM,
       128 + SIGTERM, ""},
      {"zovoda: Ctrl+C in a long table", kZovoda, "    1998",
       "Space c y Enter S Enter D Enter n Enter 99999999 Enter b", "Space", 0, 1,
       "*Break* in runPayoutStudy"},
      {"zovoda: Ctrl+C at the title", kZovoda, "ZOVODAMENT PROGRAM", "", "", 0, 1,
       "*Break* in showZovodaTitle"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Pane pane(test.program, test.program == kZovoda ? kStillHousehold : "");
    ASSERT_TRUE(pane.waitFor(" ")) << pane.screen();
    if (!test.keysUpTo.empty()) pane.keys(test.keysUpTo);
    ASSERT_TRUE(pane.waitFor(test.ready)) << pane.screen();
    if (!test.keysThen.empty()) pane.keys(test.keysThen);
    if (test.signal != 0) {
      ASSERT_EQ(::kill(pane.program(), test.signal), 0);
    } else {
      pane.keys("C-c");
    }
    if (test.status == 1) {
      ASSERT_TRUE(pane.waitFor("Hit any key to return to system")) << pane.screen();
      // Keys typed during the short pause before the key wait are discarded: type until one
      // is taken.
      for (int i = 0; i < 20; ++i) {
        pane.keys("x");
        if (pane.waitFor(kAfterMark, 10)) break;
      }
    }
    ASSERT_TRUE(pane.waitFor(kAfterMark)) << pane.screen();

    EXPECT_EQ(std::atoi(pane.file("status").c_str()), test.status);
    EXPECT_EQ(pane.file("after"), pane.file("before")) << pane.file("modes");
    const std::string modes = pane.file("modes");
    EXPECT_NE(modes.find(" icanon"), std::string::npos) << modes;
    EXPECT_NE(modes.find(" echo "), std::string::npos) << modes;
    EXPECT_EQ(pane.show("#{cursor_flag} #{alternate_on}"), "1 0");
    // The mark printed after the program carries no colour or attribute of the program's.
    const std::string attributed = pane.screen(true);
    const std::size_t mark = attributed.find(kAfterMark);
    ASSERT_NE(mark, std::string::npos);
    const std::size_t lineStart = attributed.rfind('\n', mark) + 1;
    EXPECT_EQ(attributed.substr(lineStart, mark - lineStart), "") << attributed;
    if (!test.shown.empty()) {
      EXPECT_NE(pane.screen().find(test.shown), std::string::npos) << pane.screen();
    }
  }
}

}  // namespace
