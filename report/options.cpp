#include "report/options.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "console/run_time_failure.hpp"
#include "console/single_precision.hpp"
#include "report/strategies.hpp"
#include "zovoda/income_tax_math.hpp"
#include "zovoda/percent_answer_math.hpp"

namespace report {

namespace {

constexpr const char* kUsage =
    "usage: talloway-report payout   --span YEARS --strategy NAME [--payout AMOUNT]\n"
    "                                [--tax formula|RATE] [--pension-taxable PERCENT]\n"
    "                                [--bond-interest-tax-free] [--rp FILE]\n"
    "                                [--format text|csv|json] [--output FILE] [--chart FILE]\n"
    "       talloway-report compare  --span YEARS [--payout AMOUNT] [--rp FILE]\n"
    "                                [--format text|csv|json] [--output FILE] [--chart FILE]\n"
    "       talloway-report networth [--file FILE] [--format text|csv|json] [--output FILE]\n"
    "                                [--chart FILE]\n"
    "       talloway-report [SUBCOMMAND] --help\n";

// A bad option: its one-line reason.
struct BadOption : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A whole text that is a finite number, as a stored single-precision figure.
float figureOption(const std::string& option, const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
    throw BadOption(option + ": not a number: '" + text + "'");
  }
  if (console::beyondSingle(value)) throw BadOption(option + ": beyond single precision: " + text);
  return console::storedSingle(value);
}

float spanOption(const std::string& text) {
  const float span = figureOption("--span", text);
  if (span < 0) throw BadOption("--span: negative: " + text);
  // The engine counts the years of a run in an int.
  if (span > float(INT_MAX / 2)) throw BadOption("--span: too large for the engine: " + text);
  return span;
}

struct OutputOptions {
  std::string format = "text";
  std::string output;
  std::string chart;
  std::string chartSize = "1200x800";
};

void addOutputOptions(CLI::App& command, OutputOptions& options) {
  command.add_option("--format", options.format, "text (default), csv or json")
      ->check(CLI::IsMember({"text", "csv", "json"}));
  command.add_option("--output", options.output,
                     "write to FILE (written whole: a temporary, then renamed) instead of "
                     "standard output");
  command.add_option("--chart", options.chart, "also draw a chart; .png, .svg or .pdf");
  command.add_option("--chart-size", options.chartSize,
                     "WIDTHxHEIGHT of the chart, pixels for PNG and points for SVG and PDF "
                     "(default 1200x800)");
}

ChartSize chartSizeOption(const std::string& text) {
  ChartSize size;
  const auto x = text.find('x');
  const auto whole = [&](std::string_view part, int& value) {
    const auto [stop, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && stop == part.data() + part.size() && value >= 100 &&
           value <= 10000;
  };
  const std::string_view all(text);
  if (x == std::string::npos || !whole(all.substr(0, x), size.width) ||
      !whole(all.substr(x + 1), size.height)) {
    throw BadOption("--chart-size: not WIDTHxHEIGHT with each 100 to 10000: '" + text + "'");
  }
  return size;
}

Output outputOf(const OutputOptions& options) {
  Output output;
  output.format = options.format == "csv"    ? Format::Csv
                  : options.format == "json" ? Format::Json
                                             : Format::Text;
  if (!options.output.empty()) output.file = options.output;
  if (!options.chart.empty()) {
    const std::optional<ChartFormat> format = chartFormatOf(options.chart);
    if (!format) throw BadOption("--chart: the file must end in .png, .svg or .pdf");
    output.chart = ChartFile{options.chart, *format, chartSizeOption(options.chartSize)};
  }
  return output;
}

}  // namespace

EarlyExit usageError(const std::string& reason) {
  return {kUsageStatus, "", "talloway-report: " + reason + "\n" + kUsage};
}

std::filesystem::path dataFolderFromEnvironment() {
  if (const char* data = std::getenv("TALLOWAY_DATA"); data && *data) return data;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".talloway";
}

std::variant<Request, EarlyExit> parseCommandLine(int argc, const char* const* argv,
                                                  const std::filesystem::path& dataFolder) {
  CLI::App app{
      "Payout tables, a comparison of the strategies and the net worth projection of "
      "TALLOWAY as text, CSV or JSON, with charts.",
      "talloway-report"};
  app.require_subcommand(1);
  app.footer("Data files default to the data folder " + dataFolder.string() +
             " (TALLOWAY_DATA).\nExample: talloway-report compare --span 25 --format csv");

  std::string span, strategy, payout, tax = "formula", pensionTaxable = "90";
  bool bondInterestTaxFree = false;
  std::string rp = (dataFolder / "RP").string();
  std::string netWorthFile = (dataFolder / "ONE").string();
  OutputOptions payoutOutput, compareOutput, netWorthOutput;

  CLI::App* payoutCommand = app.add_subcommand(
      "payout",
      "One payout table of zovoda: one row a year, as the menu key of the strategy "
      "runs it with the time span typed.");
  payoutCommand->add_option("--span", span, "time span of study in years")->required();
  payoutCommand
      ->add_option("--strategy", strategy,
                   "basic (B), reduce (R), constant-dollars (C), constant-payout (P) or "
                   "after-tax (T)")
      ->required()
      ->check(
          CLI::IsMember({"basic", "reduce", "constant-dollars", "constant-payout", "after-tax"}));
  payoutCommand->add_option("--payout", payout,
                            "constant-payout: the monthly payout in first-year dollars");
  payoutCommand->add_option("--tax", tax,
                            "after-tax: 'formula' (default) or the average tax rate in percent");
  payoutCommand->add_option("--pension-taxable", pensionTaxable,
                            "after-tax: percent of the pension subject to tax (default 90)");
  payoutCommand->add_flag("--bond-interest-tax-free", bondInterestTaxFree,
                          "after-tax: savings and bond interest is not taxed");
  payoutCommand->add_option("--rp", rp, "the zovodament file (default: RP of the data folder)");
  addOutputOptions(*payoutCommand, payoutOutput);
  payoutCommand->footer(
      "Example: talloway-report payout --span 30 --strategy after-tax --tax 22 --format csv "
      "--output table.csv --chart table.png");

  CLI::App* compareCommand = app.add_subcommand(
      "compare",
      "B, R, C and T (tax by formula), and P when --payout is given, over the same "
      "span: one row per strategy.");
  compareCommand->add_option("--span", span, "time span of study in years")->required();
  compareCommand->add_option("--payout", payout,
                             "also constant-payout, at this monthly payout in first-year dollars");
  compareCommand->add_option("--rp", rp, "the zovodament file (default: RP of the data folder)");
  addOutputOptions(*compareCommand, compareOutput);
  compareCommand->footer(
      "Example: talloway-report compare --span 25 --payout 3000 --chart compare.svg");

  CLI::App* netWorthCommand = app.add_subcommand(
      "networth",
      "The net worth file projected 1, 4 and 10 years ahead with the growth factors "
      "it holds, as ORBEK's financial position report projects it.");
  netWorthCommand->add_option("--file", netWorthFile,
                              "the net worth file (default: ONE of the data folder)");
  addOutputOptions(*netWorthCommand, netWorthOutput);
  netWorthCommand->footer("Example: talloway-report networth --file TWO --chart networth.pdf");

  if (argc > 1 && argv[1][0] != '-') {
    const std::string first = argv[1];
    if (first != "payout" && first != "compare" && first != "networth") {
      return usageError("unknown subcommand: " + first);
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) {
      std::ostringstream out, err;
      app.exit(error, out, err);
      return EarlyExit{0, out.str(), err.str()};
    }
    std::string reason = error.what();
    if (reason.empty()) reason = error.get_name();
    return usageError(reason);
  }

  try {
    if (payoutCommand->parsed()) {
      PayoutRequest request;
      request.rp = rp;
      request.inputs.strategy = strategyNamed(strategy)->code;
      request.inputs.timeSpan = spanOption(span);
      if (request.inputs.strategy == zovoda::PayoutStrategy::ConstantPayout) {
        if (payout.empty()) throw BadOption("constant-payout needs --payout AMOUNT");
      }
      if (!payout.empty()) request.inputs.requiredPayout = figureOption("--payout", payout);
      zovoda::TaxChoices& choices = request.inputs.tax;
      if (tax == "formula") {
        choices.taxChoice = zovoda::kTaxByFormula;
      } else {
        choices.taxChoice = zovoda::kTaxByAverageRate;
        choices.averageTaxRate = figureOption("--tax", tax);
      }
      // The percentage as the tax dialog takes it.
      figureOption("--pension-taxable", pensionTaxable);
      choices.pensionTaxShare = zovoda::entry::percentAsFraction(pensionTaxable);
      choices.bondInterestTaxFree = bondInterestTaxFree ? 1 : 0;
      request.output = outputOf(payoutOutput);
      return Request{request};
    }
    if (compareCommand->parsed()) {
      CompareRequest request;
      request.rp = rp;
      request.timeSpan = spanOption(span);
      if (!payout.empty()) request.requiredPayout = figureOption("--payout", payout);
      request.output = outputOf(compareOutput);
      return Request{request};
    }
    NetWorthRequest request;
    request.file = netWorthFile;
    request.output = outputOf(netWorthOutput);
    return Request{request};
  } catch (const BadOption& bad) {
    return usageError(bad.what());
  } catch (const console::RunTimeFailure& failure) {
    return usageError(failure.what());
  }
}

}  // namespace report
