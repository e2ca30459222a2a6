#include "report/report_program.hpp"

#include <cmath>
#include <ostream>

#include "console/run_time_failure.hpp"
#include "console/value_file.hpp"
#include "report/documents.hpp"
#include "report/options.hpp"
#include "report/output_files.hpp"
#include "report/report_charts.hpp"
#include "report/stress_program.hpp"
#include "report/whole_file.hpp"
#include "zovoda/record_file.hpp"

namespace report {

namespace {

// A failure with the file it concerns.
struct FileFailure {
  std::string message;
  std::filesystem::path path;
};

template <typename Read>
auto readFile(const std::filesystem::path& path, Read read) {
  try {
    return read();
  } catch (const console::RunTimeFailure& failure) {
    throw FileFailure{failure.what(), path};
  }
}

zovoda::ZovodamentRecord readRecord(const std::filesystem::path& path) {
  return readFile(path, [&] {
    zovoda::ZovodamentSlots slots{};
    const std::vector<float> values = console::readValueFile(path.string(), slots.size());
    std::copy(values.begin(), values.end(), slots.begin());
    return zovoda::recordFromSlots(slots);
  });
}

orbek::NetWorthInventory readInventory(const std::filesystem::path& path) {
  return readFile(path, [&] {
    orbek::NetWorthInventory inventory{};
    const std::vector<float> values = console::readValueFile(path.string(), inventory.size());
    std::copy(values.begin(), values.end(), inventory.begin());
    return inventory;
  });
}

std::string formatted(Format format, const Table& table, const nlohmann::ordered_json& json) {
  switch (format) {
    case Format::Csv:
      return csvTable(table);
    case Format::Json:
      // A file name need not be UTF-8: its bad bytes become U+FFFD.
      return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    case Format::Text:
      break;
  }
  return textTable(table);
}

void writeOutput(const Output& output, const std::string& bytes, std::ostream& out) {
  if (!output.file) {
    out << bytes << std::flush;
    return;
  }
  try {
    writeWholeText(*output.file, bytes);
  } catch (const console::RunTimeFailure& failure) {
    throw FileFailure{failure.what(), *output.file};
  }
}

template <typename Draw>
void drawChart(const Output& output, Draw draw) {
  if (!output.chart) return;
  try {
    draw(*output.chart);
  } catch (const console::RunTimeFailure& failure) {
    throw FileFailure{failure.what(), output.chart->path};
  }
}

int runPayout(const PayoutRequest& request, std::ostream& out, std::ostream& err) {
  PayoutInputs inputs = request.inputs;
  inputs.record = readRecord(request.rp);
  const PayoutTable table = runPayoutTable(inputs);
  for (const std::string& notice : payoutNotices(table))
    err << "talloway-report: " << notice << "\n";
  drawChart(request.output,
            [&](const ChartFile& file) { drawChart(file, payoutChart(inputs, table)); });
  writeOutput(
      request.output,
      formatted(request.output.format, payoutTable(inputs, table), payoutJson(inputs, table)), out);
  return table.failure ? 1 : 0;
}

int runCompare(const CompareRequest& request, std::ostream& out, std::ostream& err) {
  const zovoda::ZovodamentRecord record = readRecord(request.rp);
  std::vector<ComparisonRow> rows;
  bool failed = false;
  const LawSetting& law = request.law;
  const std::vector<StrategyRun> runs = runStrategies(
      record, request.timeSpan, request.requiredPayout, law.laws, law.stateTaxPercent);
  for (const StrategyRun& run : runs) {
    // Under both laws each run is named by its law too.
    const std::string lawWord = law.both() ? " (" + std::string(lawName(run.law)) + ")" : "";
    for (const std::string& notice : payoutNotices(run.table)) {
      err << "talloway-report: " << run.strategy.name << lawWord << ": " << notice << "\n";
    }
    failed = failed || run.table.failure.has_value();
    rows.push_back(summarize(run.strategy, run.table));
    rows.back().law = run.law;
  }
  drawChart(request.output,
            [&](const ChartFile& file) { drawChart(file, comparisonChart(record, runs, law)); });
  writeOutput(
      request.output,
      formatted(request.output.format, comparisonTable(record, request.timeSpan, rows, law),
                comparisonJson(record, request.timeSpan, request.requiredPayout, rows, law)),
      out);
  return failed ? 1 : 0;
}

int runNetWorth(const NetWorthRequest& request, std::ostream& out) {
  const orbek::NetWorthInventory inventory = readInventory(request.file);
  const std::vector<NetWorthLine> lines = netWorthLines(inventory);
  // ORBEK ends its report on a projection past single precision; so does the file.
  for (const NetWorthLine& line : lines) {
    const orbek::LineFigures& f = line.figures;
    for (float figure : {line.shownFactor, f.current, f.after1, f.after4, f.after10}) {
      if (!std::isfinite(figure)) throw console::RunTimeFailure(console::failure::kOverflow);
    }
  }
  const std::string name = request.file.filename().string();
  drawChart(request.output, [&](const ChartFile& file) {
    drawChart(file, netWorthChart(name, lines, currentYear()));
  });
  writeOutput(request.output,
              formatted(request.output.format, netWorthTable(name, lines),
                        netWorthJson(name, inventory, lines)),
              out);
  return 0;
}

}  // namespace

int runReport(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  if (argc > 1 && std::string_view(argv[1]) == "stress")
    return runStressCommand(argc, argv, out, err);
  auto parsed = parseCommandLine(argc, argv, dataFolderFromEnvironment());
  if (const EarlyExit* exit = std::get_if<EarlyExit>(&parsed)) {
    out << exit->out;
    err << exit->err;
    return exit->status;
  }
  const Request& request = std::get<Request>(parsed);
  const Output& output =
      std::visit([](const auto& each) -> const Output& { return each.output; }, request);
  if (const std::optional<std::string> conflict = outputConflict(output, inputsOf(request))) {
    err << usageError(*conflict).err;
    return kUsageStatus;
  }
  for (const std::optional<std::filesystem::path>& path :
       {output.file, output.chart ? std::optional(output.chart->path) : std::nullopt}) {
    if (!path) continue;
    if (const std::optional<std::string> problem = outputProblem(*path)) {
      err << "talloway-report: " << *problem << ": " << path->string() << "\n";
      return 1;
    }
  }
  try {
    if (const auto* payout = std::get_if<PayoutRequest>(&request))
      return runPayout(*payout, out, err);
    if (const auto* compare = std::get_if<CompareRequest>(&request)) {
      return runCompare(*compare, out, err);
    }
    return runNetWorth(std::get<NetWorthRequest>(request), out);
  } catch (const FileFailure& failure) {
    err << "talloway-report: " << failure.message << ": " << failure.path.string() << "\n";
    return 1;
  } catch (const console::RunTimeFailure& failure) {
    err << "talloway-report: " << failure.what() << "\n";
    return 1;
  }
}

}  // namespace report
