/*
 * Hands the command line to runWeb and returns its result as the exit status.
 */
#include "web/web_program.hpp"

int main(int argc, char** argv) {
  return web::runWeb(argc, argv);
}
