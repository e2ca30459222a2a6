#include "console/failure_report.hpp"

#include "console/run_time_failure.hpp"

namespace console {

void reportFailure(Console& console, const std::string& message) {
  Screen& screen = console.screen;
  screen.endLine();
  screen.printText(message);
  screen.printLine(" in " + console.location);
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

}  // namespace console
