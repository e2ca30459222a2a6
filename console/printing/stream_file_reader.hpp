#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/printing/printer_sinks.hpp"

namespace console {

// A printer stream file (such as an old PRINTER.TXT) read into a printer destination, report by
// report, each named "report-<n>" ("Report <n>" its title) before its first byte. The file is
// read as the programs read theirs: a regular file only, never waited on, in bounded pieces, and
// no larger than kLimit.
class StreamFileReader {
 public:
  static constexpr std::size_t kLimit = std::size_t(64) << 20;
  static constexpr const char* kLimitText = "64 MB";

  explicit StreamFileReader(SettingPrinterSink& sink) : sink_(sink) {}

  // Reads the file whole into the sink. Returns "" or what is wrong with the file, as a line for
  // the user naming it; a printer failure is thrown (RunTimeFailure).
  std::string readFile(const std::string& path);
  // One piece of the stream; then `end` after the last.
  void feed(std::string_view piece);
  void end();

  // The reports begun so far.
  int reports() const { return reports_; }

 private:
  void write(std::string_view bytes);

  SettingPrinterSink& sink_;
  std::string partial_;  // a line begun in one piece, ended in a later one
  int reports_ = 0;
};

}  // namespace console
