#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "console/printing/print_job.hpp"
#include "console/printing/printable_text.hpp"
#include "console/printing/printer_wait.hpp"

namespace console {

// A run of a print command ("|lpr") for one report: started at the report's first byte with
// the report as its input, its input closed at the form feed line and its status checked then.
// The command's output is collected, never shown on the screen; its printable text is added to
// `failedOutput` when the job fails. A command that takes nothing for `timeout` is "Device
// timeout".
class CommandPrintJob : public PrintJob {
 public:
  CommandPrintJob(const std::string& command, PrinterWait& wait, std::chrono::milliseconds timeout,
                  std::string& failedOutput);
  ~CommandPrintJob() override;
  CommandPrintJob(const CommandPrintJob&) = delete;
  CommandPrintJob& operator=(const CommandPrintJob&) = delete;

  void write(std::string_view bytes) override;
  void finish() override;
  void abandon() override;

 private:
  using Clock = std::chrono::steady_clock;

  void flush();
  // Waits for the command to end, taking its output meanwhile; false when the deadline passed.
  bool awaitEnd(PrinterWait& wait, Clock::time_point deadline);
  void takeOutput();
  bool ended();
  // The failure the ended command stands for, or nullptr: its status, and bytes left unread.
  const char* verdict();
  [[noreturn]] void fail(const char* message);
  void stop();
  void closeInput();

  PrinterWait& wait_;
  std::chrono::milliseconds timeout_;
  std::string& failedOutput_;
  std::string pending_;
  // Enough of a command's complaint to tell what went wrong; the rest is dropped.
  static constexpr std::size_t kOutputKept = 64 * 1024;
  PrintableText output_;
  pid_t pid_ = -1;
  int status_ = 0;
  bool reaped_ = true;
  int input_ = -1;    // the command's input, written here
  int unread_ = -1;   // a reading end of the same pipe, kept to tell what the command left
  int outputs_ = -1;  // standard output and error of the command, read here
  int ended_ = -1;    // a pidfd, readable once the command has ended
};

}  // namespace console
