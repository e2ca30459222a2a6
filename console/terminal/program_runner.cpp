#include "console/terminal/program_runner.hpp"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>

#include "console/failure_report.hpp"
#include "console/printing/printer_sinks.hpp"
#include "console/run_time_failure.hpp"
#include "console/terminal/headless.hpp"
#include "console/terminal/ncurses_terminal.hpp"

namespace console {

namespace {

// False, with errno set, when the text is not all written.
bool writeAll(std::FILE* file, const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fflush(file) == 0 && written && !std::ferror(file);
}

bool writeFile(const char* path, const std::string& text) {
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) return false;
  const bool written = writeAll(file, text);
  return std::fclose(file) == 0 && written;
}

// The final screen of a headless run is its result: a dump that cannot be written fails the
// run.
int writeDumps(const Screen& screen, int status) {
  bool written = writeAll(stdout, screenDump(screen));
  const char* what = "screen dump";
  if (const char* colors = std::getenv("TALLOWAY_COLORS"); written && colors && *colors) {
    written = writeFile(colors, colorDump(screen));
    what = colors;
  }
  if (written) return status;
  std::fprintf(stderr, "%s not written: %s\n", what, std::strerror(errno));
  return 1;
}

}  // namespace

int runProgram(const std::function<void(Console&)>& program) {
  // A write beyond the file-size limit must fail like a full disk ("Disk full", the old file
  // kept, no temporary left), not end the process from under the save.
  std::signal(SIGXFSZ, SIG_IGN);
  const bool headless = !::isatty(STDIN_FILENO);
  Screen screen;
  std::unique_ptr<Keyboard> keyboard;
  PrinterWait* printerWait = nullptr;
  if (headless) {
    auto headlessKeyboard = std::make_unique<HeadlessKeyboard>(STDIN_FILENO);
    printerWait = headlessKeyboard.get();
    keyboard = std::move(headlessKeyboard);
  } else {
    try {
      auto terminal = std::make_unique<NcursesTerminal>(screen);
      printerWait = terminal.get();
      keyboard = std::move(terminal);
    } catch (const std::exception& problem) {
      // An unknown or unusable terminal type: nothing has been drawn, so say why in plain text.
      std::fprintf(stderr, "%s\n", problem.what());
      return 1;
    }
  }
  // The printer is waited on with the break key working, so it goes before the keyboard.
  auto sink = std::make_unique<SettingPrinterSink>(
      printerDestination(), *printerWait, printerTimeout(), [] { return std::time(nullptr); });
  Printer printer(*sink);
  Console console{screen, *keyboard, printer, "start"};
  int status = 0;
  try {
    program(console);
    sink->close();
  } catch (const RunTimeFailure& failure) {
    try {
      sink->close(true);
    } catch (const RunTimeFailure&) {
      // The first failure is the one reported.
    }
    reportFailure(console, failure.what());
    status = 1;
  } catch (const KeysExhausted&) {
    try {
      sink->close(true);
    } catch (const RunTimeFailure&) {
      // The run ends for want of keys; the printer cannot change that.
    }
    status = 2;
  }
  const std::string printerOutput = sink->failedOutput();
  sink.reset();
  keyboard.reset();  // restores the terminal
  // A failing print command's own words, kept off the screen while the program ran.
  std::fwrite(printerOutput.data(), 1, printerOutput.size(), stderr);
  return headless ? writeDumps(screen, status) : status;
}

}  // namespace console
