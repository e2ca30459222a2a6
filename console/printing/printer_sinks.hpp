#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/printer.hpp"
#include "console/printing/print_job.hpp"
#include "console/printing/printer_wait.hpp"

namespace console {

// The printer destination of the TALLOWAY_PRINTER setting:
// - a folder (a value ending in "/", or an existing folder): one PDF per report;
// - "|command": one run of the command per report, fed the report's bytes;
// - any other path: a file the bytes are appended to, created when missing.
// A report is what goes to the printer from its first byte to the end of its form feed line.
// Nothing is opened before the first byte, as a printer needs no opening step.
class SettingPrinterSink : public PrinterSink {
 public:
  using Clock = std::function<std::time_t()>;

  explicit SettingPrinterSink(std::string destination);
  SettingPrinterSink(std::string destination, PrinterWait& wait, std::chrono::milliseconds timeout,
                     Clock clock);
  SettingPrinterSink(const SettingPrinterSink&) = delete;
  SettingPrinterSink& operator=(const SettingPrinterSink&) = delete;
  ~SettingPrinterSink() override;

  void write(std::string_view bytes) override;
  void nameJob(std::string_view kind, std::string_view title) override;
  // Hands on what is pending and closes the destination; throws the device failure, unless
  // the program is ending on a failure already (`cutShort`): then a report being printed is
  // handed on as far as it was printed.
  void close(bool cutShort = false);

  // True between a report's first byte and the end of its form feed line.
  bool printing() const { return job_ != nullptr; }
  // The PDFs made, by path.
  const std::vector<std::string>& printed() const { return printed_; }
  // What the print commands that failed wrote to their output.
  const std::string& failedOutput() const { return failedOutput_; }

 private:
  enum class Kind { File, Command, Folder };

  // Without a wait of the caller's, the sink waits on a command with a plain one of its own.
  SettingPrinterSink(std::string destination, PrinterWait* wait, std::chrono::milliseconds timeout,
                     Clock clock);
  void writeFile(std::string_view bytes);
  void flushFile();
  std::unique_ptr<PrintJob> startJob();
  void endJob();

  std::string destination_;
  Kind kind_;
  PlainPrinterWait plain_;
  PrinterWait& wait_;
  std::chrono::milliseconds timeout_;
  Clock clock_;
  std::string pending_;
  int descriptor_ = -1;
  std::unique_ptr<PrintJob> job_;
  JobName name_;
  bool afterFormFeed_ = false;
  std::vector<std::string> printed_;
  std::string failedOutput_;
};

// The destination named by the environment, PRINTER.TXT in the current folder by default.
std::string printerDestination();
// TALLOWAY_PRINTER_TIMEOUT in seconds: how long a print command may take nothing; 30 s.
std::chrono::milliseconds printerTimeout();

}  // namespace console
