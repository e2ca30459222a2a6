#include <unistd.h>

#include <csignal>
#include <iostream>

#include "console/descriptor_output.hpp"
#include "report/report_program.hpp"

int main(int argc, char** argv) {
  // A file-size limit is a failed write ("Disk full"), not the end of the run.
  std::signal(SIGXFSZ, SIG_IGN);
  console::DescriptorOutput standardOutput(STDOUT_FILENO);
  std::ostream out(&standardOutput);
  const int status = report::runReport(argc, argv, out, std::cerr);
  return console::finishedStatus(standardOutput, status, std::cerr, "talloway-report");
}
