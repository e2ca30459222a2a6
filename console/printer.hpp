#pragma once

#include <memory>
#include <string_view>

#include "console/output_device.hpp"

namespace console {

// Where printer bytes go. Implementations throw RunTimeFailure ("Device unavailable" when the
// destination cannot be opened, "Device fault" when a write fails).
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual void write(std::string_view bytes) = 0;
  // Names the report about to print (`kind` as in "payout-table", and its title), for
  // destinations that keep reports apart.
  virtual void nameJob(std::string_view /*kind*/, std::string_view /*title*/) {}
};

// The line printer: a byte stream with CR LF line ends. Unlike the Screen it wraps at once:
// right after the 80th character of a line a line end is sent, so a line of exactly 80
// characters followed by a line end leaves an empty line on paper.
class Printer : public OutputDevice {
 public:
  explicit Printer(PrinterSink& sink) : sink_(sink) {}

  int column() const override { return column_; }
  void putChar(char c) override;
  void newLine() override;
  // Called by a report before its first byte: the report's name for its print job.
  void nameJob(std::string_view kind, std::string_view title) { sink_.nameJob(kind, title); }

 private:
  PrinterSink& sink_;
  int column_ = 1;
};

}  // namespace console
