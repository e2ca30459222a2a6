// A printed payout table of 100 years as a PDF: the page rendering alone (cairo and pango into
// /dev/null), and the whole folder destination (a file in a folder, synced and named).
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/payout_household.hpp"
#include "console/printing/pdf_paper.hpp"
#include "console/printing/printer_sinks.hpp"

namespace {

class StreamPaper : public console::PrinterSink {
 public:
  void write(std::string_view bytes) override { stream += bytes; }
  std::string stream;
};

// The printer bytes of the table, heading to form feed: 121 lines on two pages.
std::string printedTable() {
  const ZovodaState state = householdOver100Years(PayoutStrategy::Basic);
  console::Screen screen;
  SpaceBar keyboard;
  StreamPaper paper;
  console::Printer printer{paper};
  console::Console console{screen, keyboard, printer, "bench"};
  zovoda::PayoutReport report(console, state, console::Destination::Printer);
  zovoda::simulatePayout(state, report);
  return paper.stream;
}

void renderPayoutTable100Years(benchmark::State& bench) {
  const std::string stream = printedTable();
  const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  for (auto _ : bench) {
    console::PdfPaper pdf(nowhere, console::Paper::Letter, "Payout table");
    pdf.feed(stream);
    benchmark::DoNotOptimize(pdf.finish());
  }
  ::close(nowhere);
  bench.SetBytesProcessed(long(bench.iterations()) * long(stream.size()));
}
BENCHMARK(renderPayoutTable100Years)->Unit(benchmark::kMillisecond);

void printPayoutTable100YearsToFolder(benchmark::State& bench) {
  const std::string stream = printedTable();
  std::string folder = (std::filesystem::temp_directory_path() / "talloway-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) return bench.SkipWithError("no scratch folder");
  console::PlainPrinterWait wait;
  {
    console::SettingPrinterSink sink(folder + "/", wait, std::chrono::seconds(30),
                                     [] { return std::time(nullptr); });
    for (auto _ : bench) {
      sink.nameJob("payout-table", "Payout table");
      sink.write(stream);
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(printPayoutTable100YearsToFolder)->Unit(benchmark::kMillisecond);

}  // namespace
