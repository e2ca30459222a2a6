#include <unistd.h>

#include <csignal>
#include <iostream>

#include "console/run_time_failure.hpp"
#include "report/descriptor_output.hpp"
#include "report/report_program.hpp"

int main(int argc, char** argv) {
  // A file-size limit is a failed write ("Disk full"), not the end of the run.
  std::signal(SIGXFSZ, SIG_IGN);
  report::DescriptorOutput standardOutput(STDOUT_FILENO);
  std::ostream out(&standardOutput);
  const int status = report::runReport(argc, argv, out, std::cerr);
  // A table lost on its way out (a full disk, a closed standard output) is no success.
  if (const int error = standardOutput.finish()) {
    std::cerr << "talloway-report: " << console::fileFailureMessage(error) << ": standard output\n";
    return 1;
  }
  return status;
}
