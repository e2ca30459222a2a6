#pragma once

#include <optional>
#include <string>

#include "console/keyboard.hpp"
#include "console/printing/printer_wait.hpp"
#include "console/screen.hpp"

namespace console {

// Keys from a file descriptor (standard input in a headless run), one byte a key: byte 0 and
// the byte after it are one extended key; 10 and 13 are Enter, a 13 10 pair one Enter; byte 3
// is the break key. A wait with no key left throws KeysExhausted: the run ends with status 2. A
// break check between key waits takes byte 3 when it is the next byte; any other key it meets is
// kept, in order, for the next poll or wait. A wait on the printer is broken off the same way.
class HeadlessKeyboard : public Keyboard, public PrinterWait {
 public:
  explicit HeadlessKeyboard(int descriptor) : descriptor_(descriptor) {}

  std::string pollKey() override;
  std::string waitKey() override;
  void checkBreak() override;
  void beep() override {}
  void pauseAndDiscard() override {}
  int waitPrinter(std::span<pollfd> descriptors, int timeoutMilliseconds) override;

 private:
  std::optional<unsigned char> nextByte(bool block);
  std::optional<std::string> nextKey(bool block);

  int descriptor_;
  bool afterCarriageReturn_ = false;
  bool inputEnded_ = false;  // the end of input stays the end: no further reads
  std::optional<std::string> kept_;
};

// The screen as text: 25 lines of exactly 80 characters, each ending in a line feed.
std::string screenDump(const Screen& screen);
// The colours: 25 lines of 80 cells, each two hex digits, foreground then background.
std::string colorDump(const Screen& screen);

}  // namespace console
