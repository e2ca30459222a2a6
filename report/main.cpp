#include <iostream>

#include "report/report_program.hpp"

int main(int argc, char** argv) {
  return report::runReport(argc, argv, std::cout, std::cerr);
}
