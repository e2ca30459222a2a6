#pragma once

#include <poll.h>

#include <span>

namespace console {

// How the program waits on a printer: in the operating system, with the break key still
// working, so that a printer that takes nothing can be broken off.
class PrinterWait {
 public:
  virtual ~PrinterWait() = default;
  // Blocks until one of the descriptors is ready, a key arrives or the timeout (milliseconds,
  // -1 for none) passes. Returns how many of the descriptors are ready: 0 tells the caller to
  // look at its own deadline. Ctrl+C throws RunTimeFailure("*Break*").
  virtual int waitPrinter(std::span<pollfd> descriptors, int timeoutMilliseconds) = 0;
};

// A wait without a keyboard, for tools and tests.
class PlainPrinterWait : public PrinterWait {
 public:
  int waitPrinter(std::span<pollfd> descriptors, int timeoutMilliseconds) override {
    const int ready = ::poll(descriptors.data(), descriptors.size(), timeoutMilliseconds);
    return ready < 0 ? 0 : ready;
  }
};

}  // namespace console
