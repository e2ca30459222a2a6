// talloway-pdf FILE FOLDER: a printer stream file (such as an old PRINTER.TXT) as PDFs in the
// folder, one per report, rendered as a folder printer destination renders them. The reports'
// kinds are not known here: they are named report-<n>-<date>.pdf.
#include <cstdio>
#include <ctime>
#include <string>

#include "console/printing/printer_sinks.hpp"
#include "console/printing/stream_file_reader.hpp"
#include "console/run_time_failure.hpp"

namespace {

int complain(const std::string& message) {
  std::fprintf(stderr, "talloway pdf: %s\n", message.c_str());
  return 1;
}

void listPrinted(const console::SettingPrinterSink& sink) {
  for (const std::string& path : sink.printed()) std::printf("Printed: %s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return complain("usage: talloway-pdf FILE FOLDER");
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
    listPrinted(sink);
    return complain("cannot write the PDF of report " + std::to_string(reader.reports()) + " in " +
                    folder + " (" + failure.what() + ")");
  }
  listPrinted(sink);
  return fault.empty() ? 0 : complain(fault);
}
