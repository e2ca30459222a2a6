#include "console/terminal/program_runner.hpp"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "console/run_time_failure.hpp"
#include "console/terminal/headless.hpp"
#include "console/terminal/ncurses_terminal.hpp"
#include "console/terminal/printer_sinks.hpp"

namespace console {

namespace {

void writeFile(const char* path, const std::string& text) {
  if (std::FILE* file = std::fopen(path, "w")) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
}

}  // namespace

void reportFailure(Console& console, const std::string& message) {
  Screen& screen = console.screen;
  screen.endLine();
  screen.printText(message);
  screen.printText(" in " + console.location, true);
  screen.endLine();
  screen.printText("Hit any key to return to system");
  console.keyboard.pauseAndDiscard();
  try {
    console.keyboard.waitKey();
  } catch (const KeysExhausted&) {
    // A headless run ends with the failure status whether or not a key was left.
  } catch (const RunTimeFailure&) {
    // Ctrl+C is as good as any key here.
  }
  screen.endLine();
}

int runProgram(const std::function<void(Console&)>& program) {
  // A write beyond the file-size limit must fail like a full disk ("Disk full", the old file
  // kept, no temporary left), not end the process from under the save.
  std::signal(SIGXFSZ, SIG_IGN);
  const bool headless = !::isatty(STDIN_FILENO);
  Screen screen;
  SettingPrinterSink sink(printerDestination());
  Printer printer(sink);
  std::unique_ptr<Keyboard> keyboard;
  if (headless) {
    keyboard = std::make_unique<HeadlessKeyboard>(STDIN_FILENO);
  } else {
    try {
      keyboard = std::make_unique<NcursesTerminal>(screen);
    } catch (const std::exception& problem) {
      // An unknown or unusable terminal type: nothing has been drawn, so say why in plain text.
      std::fprintf(stderr, "%s\n", problem.what());
      return 1;
    }
  }
  Console console{screen, *keyboard, printer, "start"};
  int status = 0;
  try {
    program(console);
    sink.close();
  } catch (const RunTimeFailure& failure) {
    try {
      sink.close();
    } catch (const RunTimeFailure&) {
      // The first failure is the one reported.
    }
    reportFailure(console, failure.what());
    status = 1;
  } catch (const KeysExhausted&) {
    status = 2;
  }
  keyboard.reset();  // restores the terminal
  if (headless) {
    const std::string dump = screenDump(screen);
    std::fwrite(dump.data(), 1, dump.size(), stdout);
    std::fflush(stdout);
    if (const char* colors = std::getenv("TALLOWAY_COLORS"); colors && *colors) {
      writeFile(colors, colorDump(screen));
    }
  }
  return status;
}

}  // namespace console
