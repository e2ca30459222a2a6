#pragma once

#include <string>
#include <string_view>

#include "console/printer.hpp"

namespace test_support {

// Printer bytes kept in memory, so that a report costs no file writes.
class MemorySink : public console::PrinterSink {
 public:
  void write(std::string_view text) override { bytes += text; }
  std::string bytes;
};

}  // namespace test_support
