#pragma once

#include <memory>

#include "console/keyboard.hpp"
#include "console/printing/printer_wait.hpp"
#include "console/screen.hpp"

namespace console {

// The interactive backend: draws the screen model in the top-left corner of the terminal when
// the program waits for a key, and translates terminal keys into key texts. Constructing it
// takes over the terminal; destroying it gives it back and leaves the last screen's text there,
// and SIGTERM, SIGHUP or an exception that ends the program give it back too. While the program
// waits for a key, the keys the programs ignore page back through the lines that have left the
// screen (Scrollback); the screen itself is only read.
class NcursesTerminal : public Keyboard, public PrinterWait {
 public:
  explicit NcursesTerminal(Screen& screen);
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  std::string pollKey() override;
  std::string waitKey() override;
  void checkBreak() override;
  void beep() override;
  void pauseAndDiscard() override;
  // Keys typed while the printer is waited on stay waiting; Ctrl+C breaks the wait off.
  int waitPrinter(std::span<pollfd> descriptors, int timeoutMilliseconds) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace console
