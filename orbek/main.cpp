/*
 * Starts the program by handing runOrbek to the console's program runner.
 */
#include "console/terminal/program_runner.hpp"
#include "orbek/program.hpp"

int main() {
  return console::runProgram(orbek::runOrbek);
}
