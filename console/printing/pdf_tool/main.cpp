// talloway-pdf FILE FOLDER: a printer stream file (such as an old PRINTER.TXT) as PDFs in the
// folder, one per report, rendered as a folder printer destination renders them. The reports'
// kinds are not known here: they are named report-<n>-<date>.pdf.
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <iostream>
#include <string>
#include <string_view>

#include "console/descriptor_output.hpp"
#include "console/printing/printer_sinks.hpp"
#include "console/printing/stream_file_reader.hpp"
#include "console/run_time_failure.hpp"

namespace {

constexpr std::string_view kUsage =
    "usage: talloway-pdf FILE FOLDER\n"
    "A printer stream file (such as a PRINTER.TXT) as PDFs in FOLDER, one per report, named\n"
    "report-<n>-<date>.pdf; each PDF made is listed as \"Printed: PATH\".\n";

int complain(const std::string& message) {
  std::cerr << "talloway pdf: " << message << '\n';
  return 1;
}

void listPrinted(const console::SettingPrinterSink& sink, std::ostream& out) {
  for (const std::string& path : sink.printed()) out << "Printed: " << path << '\n';
}

int toPdfs(int argc, char** argv, std::ostream& out) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    out << kUsage;
    return 0;
  }
  if (argc != 3) {
    std::cerr << kUsage;
    return 64;
  }
  const std::string file = argv[1];
  std::string folder = argv[2];
  if (!folder.ends_with('/')) folder += '/';
  console::PlainPrinterWait wait;
  console::SettingPrinterSink sink(folder, wait, console::printerTimeout(),
                                   [] { return std::time(nullptr); });
  console::StreamFileReader reader(sink);
  std::string fault;
  try {
    fault = reader.readFile(file);
  } catch (const console::RunTimeFailure& failure) {
    listPrinted(sink, out);
    return complain("cannot write the PDF of report " + std::to_string(reader.reports()) + " in " +
                    folder + " (" + failure.what() + ")");
  }
  listPrinted(sink, out);
  return fault.empty() ? 0 : complain(fault);
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit is a failed write ("Disk full"), not the end of the run.
  std::signal(SIGXFSZ, SIG_IGN);
  console::DescriptorOutput standardOutput(STDOUT_FILENO);
  std::ostream out(&standardOutput);
  const int status = toPdfs(argc, argv, out);
  return console::finishedStatus(standardOutput, status, std::cerr, "talloway pdf");
}
