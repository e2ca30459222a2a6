#include <csignal>
#include <iostream>

#include "report/report_program.hpp"

int main(int argc, char** argv) {
  // A file-size limit is a failed write ("Disk full"), not the end of the run.
  std::signal(SIGXFSZ, SIG_IGN);
  return report::runReport(argc, argv, std::cout, std::cerr);
}
