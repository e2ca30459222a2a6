// talloway-pdf FILE FOLDER: a printer stream file (such as an old PRINTER.TXT) as PDFs in the
// folder, one per report, rendered as a folder printer destination renders them. The reports'
// kinds are not known here: they are named report-<n>-<date>.pdf.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

#include "console/printing/printer_sinks.hpp"
#include "console/run_time_failure.hpp"

namespace {

int complain(const std::string& message) {
  std::fprintf(stderr, "talloway pdf: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return complain("usage: talloway-pdf FILE FOLDER");
  const std::string file = argv[1];
  std::string folder = argv[2];
  if (!folder.ends_with('/')) folder += '/';
  std::ifstream in(file, std::ios::binary);
  if (!in) return complain("cannot read " + file + ": " + std::strerror(errno));
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return complain("cannot read " + file);
  if (bytes.empty()) return complain(file + " is empty: there is no report in it");

  console::PlainPrinterWait wait;
  console::SettingPrinterSink sink(folder, wait, console::printerTimeout(),
                                   [] { return std::time(nullptr); });
  int reports = 0;
  try {
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      if (!sink.printing()) {
        ++reports;
        sink.nameJob("report-" + std::to_string(reports), "Report " + std::to_string(reports));
      }
      sink.write(std::string_view(bytes).substr(at, 1));
    }
    sink.close();
  } catch (const console::RunTimeFailure& failure) {
    for (const std::string& path : sink.printed()) std::printf("Printed: %s\n", path.c_str());
    return complain("cannot write the PDF of report " + std::to_string(reports) + " in " + folder +
                    " (" + failure.what() + ")");
  }
  for (const std::string& path : sink.printed()) std::printf("Printed: %s\n", path.c_str());
  return 0;
}
