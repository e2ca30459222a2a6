#pragma once

// A program in a tmux pane of its own, for the tests of the interactive backend.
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

namespace terminal_test {

using namespace std::chrono_literals;
using test_support::ScratchFolder;

inline const std::string kOrbek = ORBEK_PATH;
inline const std::string kZovoda = ZOVODA_PATH;
inline const std::string kAfterMark = "AFTER-MARK";

// "RP" of a single household of 65 in 1993 with nothing that grows: a payout table of many
// years runs on without a pause or an overflow after the one at 70.
inline std::string stillHousehold() {
  std::vector<std::string> slots(31, "0");
  slots[1] = "1";
  slots[2] = "1993";
  slots[3] = "65";
  slots[5] = "1";
  slots[6] = "5";
  return test_support::fileLines(slots);
}
inline const std::string kStillHousehold = stillHousehold();

inline std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

// The output of a shell command.
inline std::string output(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

inline bool haveTmux() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

// A tmux server and session of the test's own, whose one pane runs the program from a scratch
// folder and, when it has ended, notes its status and the terminal modes and prints a mark.
class Pane {
 public:
  // `rp` is written as the file "RP" of the folder first, unless it is empty; `settings` are
  // shell assignments the program starts with ("TALLOWAY_PRINTER='|lpr'").
  Pane(const std::string& program, const std::string& rp, const std::string& settings = "")
      : server_("talloway-test-" + std::to_string(::getpid()) + "-" + std::to_string(next_++)) {
    if (!rp.empty()) folder_.write("RP", rp);
    const std::string folder = folder_.path().string();
    const std::string script = "cd " + quoted(folder) + " && stty -g > before; " +
                               (settings.empty() ? "" : settings + " ") + quoted(program) +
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
  // True once the text is on the pane; gives up after 20 seconds, which a loaded machine
  // running the sanitized build can need.
  bool waitFor(const std::string& text, int tries = 400) const {
    for (int i = 0; i < tries; ++i) {
      if (screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  void keys(const std::string& tmuxKeys) const {
    std::system((tmux() + " send-keys -t main " + tmuxKeys).c_str());
  }
  // Characters typed as they are (a carriage return is Enter).
  void type(const std::string& text) const {
    std::system((tmux() + " send-keys -t main -l " + quoted(text)).c_str());
  }
  // Row 1 to 30 of the pane, as tmux shows it (trailing blanks dropped).
  std::string row(int number) const {
    const std::string text = screen();
    std::size_t start = 0;
    for (int i = 1; i < number && start != std::string::npos; ++i) {
      start = text.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return "";
    return text.substr(start, text.find('\n', start) - start);
  }
  void resize(int columns, int rows) const {
    std::system((tmux() + " resize-window -t main -x " + std::to_string(columns) + " -y " +
                 std::to_string(rows))
                    .c_str());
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

}  // namespace terminal_test
