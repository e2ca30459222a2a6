#include "report/report_program.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <ostream>

#include "console/run_time_failure.hpp"
#include "console/value_file.hpp"
#include "report/documents.hpp"
#include "report/options.hpp"
#include "report/output_files.hpp"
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

// A title's second line starts with a capital.
std::string sentence(std::string text) {
  if (!text.empty()) text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

std::vector<double> doubles(const std::vector<float>& values) {
  return {values.begin(), values.end()};
}

template <typename Field>
Series seriesOf(const std::string& label, const std::vector<PayoutRow>& rows, Field field) {
  Series series;
  series.label = label;
  for (const PayoutRow& row : rows) series.values.push_back(double(field(row)));
  return series;
}

std::vector<double> yearsOf(const std::vector<PayoutRow>& rows) {
  std::vector<double> years;
  for (const PayoutRow& row : rows) years.push_back(row.year);
  return years;
}

void drawPayout(const ChartFile& file, const PayoutInputs& inputs, const PayoutTable& table) {
  const std::vector<PayoutRow>& rows = table.rows;
  const auto member = [](float PayoutRow::*field) {
    return [field](const PayoutRow& row) { return row.*field; };
  };
  const auto balance = [](float YearEndBalances::*field) {
    return [field](const PayoutRow& row) { return row.balances ? (*row.balances).*field : 0.0f; };
  };
  const std::vector<Series> sources{
      seriesOf("Pension", rows, member(&PayoutRow::pension)),
      seriesOf("Social security", rows, member(&PayoutRow::socialSecurity)),
      seriesOf("Savings interest", rows, member(&PayoutRow::savings)),
      seriesOf("Stock dividends", rows, member(&PayoutRow::stock)),
      seriesOf("IRA interest", rows, member(&PayoutRow::ira)),
      seriesOf("Real estate", rows, member(&PayoutRow::realEstate)),
      seriesOf("Other income", rows, member(&PayoutRow::other)),
  };
  const bool afterTax = inputs.strategy == zovoda::PayoutStrategy::AfterTaxes;
  const Series total =
      seriesOf(afterTax ? "Total after tax" : "Monthly total", rows, member(&PayoutRow::total));
  const std::vector<Series> balances{
      seriesOf("Savings balance", rows, balance(&YearEndBalances::savings)),
      seriesOf("Stock balance", rows, balance(&YearEndBalances::stock)),
      seriesOf("IRA balance", rows, balance(&YearEndBalances::ira)),
  };
  const std::string title =
      std::string(strategyOf(inputs.strategy).label) + " strategy: monthly income by source";
  drawPayoutChart(file, title,
                  sentence(householdText(inputs.record)) + ", " + lawsText({inputs.law}),
                  yearsOf(rows), sources, total, balances);
}

int runPayout(const PayoutRequest& request, std::ostream& out, std::ostream& err) {
  PayoutInputs inputs = request.inputs;
  inputs.record = readRecord(request.rp);
  const PayoutTable table = runPayoutTable(inputs);
  for (const std::string& notice : payoutNotices(table))
    err << "talloway-report: " << notice << "\n";
  drawChart(request.output, [&](const ChartFile& file) { drawPayout(file, inputs, table); });
  writeOutput(
      request.output,
      formatted(request.output.format, payoutTable(inputs, table), payoutJson(inputs, table)), out);
  return table.failure ? 1 : 0;
}

int runCompare(const CompareRequest& request, std::ostream& out, std::ostream& err) {
  const zovoda::ZovodamentRecord record = readRecord(request.rp);
  std::vector<ComparisonRow> rows;
  std::vector<Series> lines;
  std::vector<double> years;
  bool failed = false;
  const LawSetting& law = request.law;
  for (const StrategyRun& run : runStrategies(record, request.timeSpan, request.requiredPayout,
                                              law.laws, law.stateTaxPercent)) {
    // Under both laws each run is named by its law too, and 2026 takes the second half of the
    // palette, so that a strategy's two lines stay apart.
    const std::string lawWord = law.both() ? " (" + std::string(lawName(run.law)) + ")" : "";
    for (const std::string& notice : payoutNotices(run.table)) {
      err << "talloway-report: " << run.strategy.name << lawWord << ": " << notice << "\n";
    }
    failed = failed || run.table.failure.has_value();
    rows.push_back(summarize(run.strategy, run.table));
    rows.back().law = run.law;
    const std::string label =
        law.both() ? std::string(run.strategy.shortLabel) + " " + std::string(lawName(run.law))
                   : std::string(run.strategy.label);
    lines.push_back(
        seriesOf(label, run.table.rows, [](const PayoutRow& row) { return row.total; }));
    const bool secondHalf = law.both() && run.law == zovoda::TaxLaw::Of2026;
    lines.back().colour = std::size_t(&strategyOf(run.strategy.code) - kStrategies) +
                          (secondHalf ? std::size(kStrategies) : 0);
    if (run.table.rows.size() > years.size()) years = yearsOf(run.table.rows);
  }
  drawChart(request.output, [&](const ChartFile& file) {
    drawComparisonChart(file, "Monthly total by strategy",
                        sentence(householdText(record)) + ", " + lawsText(law.laws), years, lines);
  });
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
    std::vector<Series> bars(3);
    for (std::size_t i = 0; i < 3; ++i) {
      bars[i].label = std::array{"Assets", "Liabilities", "Net worth"}[i];
      const orbek::LineFigures& figures = lines[lines.size() - 3 + i].figures;
      bars[i].values = doubles({figures.current, figures.after1, figures.after4, figures.after10});
    }
    drawGroupedBarChart(file, "Financial position, current and projected", "Net worth file " + name,
                        {"Now", "In 1 year", "In 4 years", "In 10 years"}, bars);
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
