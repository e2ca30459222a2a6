#include "console/terminal/ncurses_terminal.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#define NCURSES_NOMACROS
#include <curses.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/run_time_failure.hpp"
#include "console/terminal/scrollback.hpp"
#include "console/terminal/terminal_cells.hpp"
#include "console/terminal/terminal_keys.hpp"
#include "console/terminal/terminal_type.hpp"

namespace console {

namespace {

constexpr int kEscapeDelayMilliseconds = 25;
constexpr long kPauseNanoseconds = 300'000'000;
constexpr std::array<int, 4> kHandledSignals{SIGINT, SIGWINCH, SIGTERM, SIGHUP};
// The xterm mouse modes curses switches on for the wheel, switched off by hand on a signal.
constexpr const char* kMouseOff = "\033[?1006l\033[?1000l";

// Signal handlers and std::terminate reach no object, so what they need to give the terminal
// back lives here: the modes the terminal had before curses took it over and the bytes that
// leave curses' screen. It is this backend's one static; curses itself drives one terminal.
struct Rescue {
  termios shellModes{};
  bool haveShellModes = false;
  std::array<char, 256> bytes{};
  std::size_t length = 0;
  int signalPipe[2] = {-1, -1};
  std::terminate_handler previousTerminate = nullptr;
  volatile sig_atomic_t armed = 0;
};
Rescue rescue;

// Safe in a signal handler: write and tcsetattr only.
void giveTerminalBack() {
  if (!rescue.armed) return;
  rescue.armed = 0;
  [[maybe_unused]] const ssize_t written =
      ::write(STDOUT_FILENO, rescue.bytes.data(), rescue.length);
  if (rescue.haveShellModes) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &rescue.shellModes);
}

// SIGTERM and SIGHUP end the program at once, with the status the signal gives.
void endBySignal(int signalNumber) {
  giveTerminalBack();
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);  // delivered as this handler returns
}

// A break (SIGINT) and a new size (SIGWINCH) are handled where the program waits for a key.
void noteSignal(int signalNumber) {
  const int savedErrno = errno;
  const char note = signalNumber == SIGINT ? 'I' : 'W';
  [[maybe_unused]] const ssize_t written = ::write(rescue.signalPipe[1], &note, 1);
  errno = savedErrno;
}

[[noreturn]] void terminateHandler() {
  giveTerminalBack();
  if (rescue.previousTerminate) rescue.previousTerminate();
  std::abort();
}

// The capability's bytes without their $<...> padding, which only slow terminals need.
void appendCapability(const char* name) {
  const char* text = ::tigetstr(name);
  if (text == nullptr || text == reinterpret_cast<const char*>(-1)) return;
  for (const char* c = text; *c != '\0'; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      while (c[1] != '\0' && *c != '>') ++c;
      continue;
    }
    if (rescue.length < rescue.bytes.size()) rescue.bytes[rescue.length++] = *c;
  }
}

void appendBytes(const char* text) {
  for (const char* c = text; *c != '\0' && rescue.length < rescue.bytes.size(); ++c) {
    rescue.bytes[rescue.length++] = *c;
  }
}

void closeSignalPipe() {
  for (int& end : rescue.signalPipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

[[noreturn]] void refuse(const std::string& problem) {
  closeSignalPipe();
  throw std::runtime_error("TALLOWAY: " + problem);
}

// The final screen stays readable in the terminal after the program, as it would on a console
// without a separate screen for full-screen programs.
void leaveText(const Screen& screen) {
  int lastRow = 0;
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (screen.rowText(row).find_first_not_of(' ') != std::string::npos) lastRow = row;
  }
  std::string text;
  for (int row = 1; row <= lastRow; ++row) {
    std::string line = screen.rowText(row);
    for (char& c : line) c = shownCharacter(c);
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

struct NcursesTerminal::State {
  explicit State(Screen& shown);
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  void setUpColors();
  void setUpWheel();
  void installHandlers();
  void await(int timeoutMilliseconds);
  void takeSignals();
  void takeKeys();
  void takeMouse();
  void resize();
  void throwOnBreak();
  bool tooSmall() const {
    return ::getmaxy(stdscr) < Screen::kRows || ::getmaxx(stdscr) < Screen::kColumns;
  }
  bool keyReady() const { return !keys.empty() && !tooSmall(); }
  // The first waiting key unless it moved the view; the empty text when none or when it did.
  std::string takeFirstKey();
  void draw();
  void drawNotice();
  void showCursor(bool visible);

  Screen& screen;
  Scrollback scrollback;
  SCREEN* terminal = nullptr;
  ColorDepth depth = ColorDepth::None;
  DrawnCells drawn;
  unsigned long drawnRevision = 0;
  std::size_t drawnOffset = 0;
  bool stale = true;  // the terminal does not show the drawn cells: at start, after a resize
  bool breakPending = false;
  bool hungUp = false;
  int cursorVisible = -1;
  std::deque<std::string> keys;
  std::array<struct sigaction, kHandledSignals.size()> originalActions{};
};

NcursesTerminal::State::State(Screen& shown) : screen(shown) {
  if (rescue.armed) throw std::logic_error("the terminal is already in use");
  if (::pipe2(rescue.signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    throw std::runtime_error("TALLOWAY: cannot set up the terminal");
  }
  // Dispositions before curses installs handlers of its own, to put back at the end.
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    ::sigaction(kHandledSignals[i], nullptr, &originalActions[i]);
  }
  rescue.haveShellModes = ::tcgetattr(STDIN_FILENO, &rescue.shellModes) == 0;
  ::use_tioctl(TRUE);
  if (const std::string problem = terminalTypeProblem(); !problem.empty()) refuse(problem);
  terminal = ::newterm(nullptr, stdout, stdin);
  if (terminal == nullptr) refuse("cannot set up the terminal");
  ::set_term(terminal);
  ::raw();  // Ctrl+C arrives as byte 3, the break key
  ::noecho();
  ::nonl();
  ::intrflush(stdscr, FALSE);
  ::keypad(stdscr, TRUE);
  ::nodelay(stdscr, TRUE);  // waiting happens in poll, where signals are seen too
  ::set_escdelay(kEscapeDelayMilliseconds);
  setUpColors();
  rescue.length = 0;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) appendCapability(name);
  setUpWheel();
  screen.setObserver(&scrollback);
  rescue.armed = 1;
  rescue.previousTerminate = std::set_terminate(terminateHandler);
  installHandlers();
}

NcursesTerminal::State::~State() {
  screen.setObserver(nullptr);
  ::endwin();
  rescue.armed = 0;
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    ::sigaction(kHandledSignals[i], &originalActions[i], nullptr);
  }
  std::set_terminate(rescue.previousTerminate);
  ::delscreen(terminal);
  closeSignalPipe();
  leaveText(screen);
}

void NcursesTerminal::State::setUpColors() {
  if (!::has_colors() || ::start_color() == ERR) return;
  ::assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  if (COLORS >= 16 && COLOR_PAIRS > 128) {
    depth = ColorDepth::Sixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    depth = ColorDepth::Eight;
  } else {
    return;
  }
  for (int background = 0; background < 8; ++background) {
    for (int foreground = 0; foreground < 16; ++foreground) {
      const CellStyle style =
          cellStyle(Color{std::uint8_t(foreground), std::uint8_t(background)}, depth);
      const int shownForeground = depth == ColorDepth::Sixteen ? foreground : foreground & 7;
      if (style.pair > 0) {
        ::init_pair(short(style.pair), short(terminalColor(shownForeground)),
                    short(terminalColor(background)));
      }
    }
  }
}

// Only the wheel is asked for; clicks and drags are left to the terminal as far as it can.
void NcursesTerminal::State::setUpWheel() {
  ::mouseinterval(0);
  if (::mousemask(BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr) == 0) return;
  const char* mouse = ::tigetstr("kmous");
  if (mouse != nullptr && mouse != reinterpret_cast<const char*>(-1) && mouse[0] == '\033') {
    appendBytes(kMouseOff);
  }
}

void NcursesTerminal::State::installHandlers() {
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    const int signalNumber = kHandledSignals[i];
    // A signal ignored when the program started (nohup, a background job) stays ignored.
    if (signalNumber != SIGWINCH && originalActions[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler =
        signalNumber == SIGTERM || signalNumber == SIGHUP ? endBySignal : noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
  }
}

// Blocks in the operating system until a key or a signal arrives (or the timeout passes), then
// takes in what came. When nothing came the poll is the only system call: curses holds no key
// of its own between calls, since every take drains it.
void NcursesTerminal::State::await(int timeoutMilliseconds) {
  pollfd ready[2] = {{STDIN_FILENO, POLLIN, 0}, {rescue.signalPipe[0], POLLIN, 0}};
  if (::poll(ready, 2, timeoutMilliseconds) <= 0) return;
  if ((ready[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) hungUp = true;
  if (ready[1].revents != 0) takeSignals();
  // A resize leaves its code in curses' queue, so a signal is reason enough to look there.
  takeKeys();
}

void NcursesTerminal::State::takeSignals() {
  char notes[64];
  for (;;) {
    const ssize_t n = ::read(rescue.signalPipe[0], notes, sizeof notes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      if (notes[i] == 'I') {
        breakPending = true;
        keys.clear();
      } else {
        resize();
      }
    }
  }
}

// Takes every code curses has, so that none waits in its own buffer where poll cannot see it.
void NcursesTerminal::State::takeKeys() {
  for (int code; (code = ::wgetch(stdscr)) != ERR;) {
    if (code == KEY_MOUSE) {
      takeMouse();
      continue;
    }
    TerminalKey key = translateKey(code);
    switch (key.kind) {
      case TerminalKey::Kind::Break:
        breakPending = true;
        keys.clear();
        break;
      case TerminalKey::Kind::Resize:
        // curses resized itself (resizeterm queues this code too): only the drawing is due.
        stale = true;
        break;
      case TerminalKey::Kind::Key:
        // Keys typed while the notice hides the screen would act unseen.
        if (!tooSmall()) keys.push_back(std::move(key.text));
        break;
      case TerminalKey::Kind::Ignored:
        break;
    }
  }
}

void NcursesTerminal::State::takeMouse() {
  MEVENT event{};
  if (::getmouse(&event) != OK || tooSmall()) return;
  if ((event.bstate & BUTTON4_PRESSED) != 0) keys.push_back(Scrollback::kWheelUp);
  if ((event.bstate & BUTTON5_PRESSED) != 0) keys.push_back(Scrollback::kWheelDown);
}

void NcursesTerminal::State::resize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    ::resizeterm(size.ws_row, size.ws_col);
  }
  // What the terminal shows after a resize is anyone's guess: repaint it whole.
  ::clearok(curscr, TRUE);
  stale = true;
}

// The failure report that follows is shown on the live screen.
void NcursesTerminal::State::throwOnBreak() {
  if (breakPending || (hungUp && keys.empty())) scrollback.toLive();
  if (breakPending) {
    breakPending = false;
    throw RunTimeFailure(failure::kBreak);
  }
  // The terminal is gone: no key will come, so the program is interrupted.
  if (hungUp && keys.empty()) throw RunTimeFailure(failure::kBreak);
}

std::string NcursesTerminal::State::takeFirstKey() {
  if (!keyReady()) return "";
  std::string key = std::move(keys.front());
  keys.pop_front();
  return scrollback.takeKey(key) ? "" : key;
}

void NcursesTerminal::State::draw() {
  if (tooSmall()) {
    if (stale) drawNotice();
    return;
  }
  if (!stale && drawnRevision == screen.revision() && drawnOffset == scrollback.offset()) return;
  if (stale) {
    ::werase(stdscr);
    drawn.invalidate();
  }
  const Screen::Cells cells = scrollback.shown(screen);
  for (const CellPosition& at : drawn.update(cells)) {
    const Cell& cell = cells[std::size_t(at.row - 1)][std::size_t(at.column - 1)];
    const CellStyle style = cellStyle(cell.color, depth);
    chtype shown = chtype(static_cast<unsigned char>(shownCharacter(cell.character)));
    shown |= chtype(COLOR_PAIR(style.pair));
    if (style.bold) shown |= A_BOLD;
    if (style.reverse) shown |= A_REVERSE;
    ::mvwaddch(stdscr, at.row - 1, at.column - 1, shown);
  }
  // After a character in column 80 the cursor stands at column 81, shown in column 80.
  ::wmove(stdscr, screen.row() - 1, std::min(screen.column(), Screen::kColumns) - 1);
  showCursor(scrollback.live());
  ::wrefresh(stdscr);
  drawnRevision = screen.revision();
  drawnOffset = scrollback.offset();
  stale = false;
}

void NcursesTerminal::State::drawNotice() {
  ::werase(stdscr);
  ::wattrset(stdscr, A_NORMAL);
  const int rows = ::getmaxy(stdscr);
  const int columns = ::getmaxx(stdscr);
  const std::vector<std::string> lines = sizeNoticeLines(columns, rows);
  for (int row = 0; row < rows && row < int(lines.size()); ++row) {
    ::mvwaddnstr(stdscr, row, 0, lines[std::size_t(row)].c_str(), columns);
  }
  showCursor(false);
  ::wrefresh(stdscr);
  drawn.invalidate();
  stale = false;
}

void NcursesTerminal::State::showCursor(bool visible) {
  if (cursorVisible == int(visible)) return;
  ::curs_set(visible ? 1 : 0);
  cursorVisible = int(visible);
}

NcursesTerminal::NcursesTerminal(Screen& screen) : state_(std::make_unique<State>(screen)) {}

NcursesTerminal::~NcursesTerminal() = default;

std::string NcursesTerminal::pollKey() {
  State& state = *state_;
  state.await(0);
  state.throwOnBreak();
  state.draw();
  return state.takeFirstKey();
}

std::string NcursesTerminal::waitKey() {
  State& state = *state_;
  state.await(0);
  for (;;) {
    state.throwOnBreak();
    state.draw();  // once per wait, and again only after a resize or a move of the view
    if (!state.keyReady()) {
      state.await(-1);
    } else if (std::string key = state.takeFirstKey(); !key.empty()) {
      return key;
    }
  }
}

void NcursesTerminal::checkBreak() {
  State& state = *state_;
  state.await(0);
  state.throwOnBreak();
}

int NcursesTerminal::waitPrinter(std::span<pollfd> descriptors, int timeoutMilliseconds) {
  State& state = *state_;
  std::vector<pollfd> watched(descriptors.begin(), descriptors.end());
  watched.push_back({STDIN_FILENO, POLLIN, 0});
  watched.push_back({rescue.signalPipe[0], POLLIN, 0});
  const int polled = ::poll(watched.data(), watched.size(), timeoutMilliseconds);
  int ready = 0;
  for (std::size_t i = 0; i < descriptors.size(); ++i) {
    descriptors[i].revents = polled < 0 ? 0 : watched[i].revents;
    if (descriptors[i].revents != 0) ++ready;
  }
  if ((watched[descriptors.size()].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    state.hungUp = true;
  }
  state.takeSignals();
  state.takeKeys();
  state.throwOnBreak();
  return ready;
}

void NcursesTerminal::beep() {
  ::beep();
}

void NcursesTerminal::pauseAndDiscard() {
  state_->draw();
  timespec pause{0, kPauseNanoseconds};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
  ::flushinp();
  state_->keys.clear();
}

}  // namespace console
