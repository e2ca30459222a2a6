#pragma once

#include <string>

#include "console/keyboard.hpp"
#include "console/printer.hpp"
#include "console/screen.hpp"

namespace console {

// What a program talks through. The program runner owns the parts and sets them up for the
// terminal or for a headless run; tests put fakes in.
struct Console {
  Screen& screen;
  Keyboard& keyboard;
  Printer& printer;
  // Names the routine running now; it is the location suffix of a run-time failure report.
  std::string location;
};

// Where a report goes. Both devices take the same report lines.
enum class Destination { Screen, Printer };

inline OutputDevice& deviceOf(Console& console, Destination destination) {
  if (destination == Destination::Screen) return console.screen;
  return console.printer;
}

}  // namespace console
