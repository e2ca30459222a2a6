#pragma once

#include <cstdio>
#include <string>

#include "console/printer.hpp"

namespace console {

// The printer destination of the TALLOWAY_PRINTER setting: a file path (appended, created when
// missing) or "|command" (piped to that command). It is opened at the first byte, as a printer
// needs no opening step; bytes are handed on at every line end.
class SettingPrinterSink : public PrinterSink {
 public:
  explicit SettingPrinterSink(std::string destination) : destination_(std::move(destination)) {}
  SettingPrinterSink(const SettingPrinterSink&) = delete;
  SettingPrinterSink& operator=(const SettingPrinterSink&) = delete;
  ~SettingPrinterSink() override;

  void write(std::string_view bytes) override;
  // Hands on what is pending and closes the destination; throws "Device fault" on failure.
  void close();

 private:
  void open();
  void flush();
  // Closes the printer command; the failure its status stands for, or nullptr.
  const char* endCommand();

  std::string destination_;
  std::string pending_;
  std::FILE* pipe_ = nullptr;
  int descriptor_ = -1;
};

// The destination named by the environment, PRINTER.TXT in the current folder by default.
std::string printerDestination();

}  // namespace console
