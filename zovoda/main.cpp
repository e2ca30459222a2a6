/*
 * Runs the program on the terminal; the runner's result becomes the exit status.
 */
#include "console/terminal/program_runner.hpp"
#include "zovoda/program.hpp"

int main() {
  return console::runProgram(zovoda::runZovoda);
}
