#include "zovoda/payout_report.hpp"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/line_entry.hpp"

namespace zovoda {

namespace {

using console::OutputDevice;

constexpr std::string_view kPauseText = "PRESS SPACE BAR TO CONTINUE";

// Blanks before a figure below 10, 100, 1000, 10000, 100000, and above; by PayoutColumn.
constexpr std::array<std::array<int, 6>, 8> kPads{{
    {6, 5, 4, 3, 2, 2},  // Pens'n
    {5, 4, 3, 2, 2, 2},  // S.Sec.
    {6, 5, 4, 3, 2, 2},  // Sav'gs
    {5, 4, 3, 2, 1, 1},  // Stock
    {5, 4, 3, 2, 1, 1},  // IRA
    {6, 5, 4, 3, 2, 2},  // R.Est.
    {5, 4, 3, 2, 1, 1},  // Other
    {6, 5, 4, 3, 2, 1},  // Total
}};

float floorOf(float value) {
  return float(std::floor(double(value)));
}

}  // namespace

int columnPad(PayoutColumn column, float value) {
  const auto& pads = kPads[std::size_t(column)];
  std::size_t size = 0;
  for (float bound = 10; size < 5 && !(value < bound); bound *= 10) ++size;
  return pads[size];
}

void printPayoutHeader(OutputDevice& device, const ZovodaState& state) {
  const ZovodamentRecord& record = state.record;
  device.spaces(40);
  device.printLine(state.strategyTitle);
  device.spaces(42);
  device.printLine(state.reportDate);
  device.spaces(4);
  device.printText("Your Age in Year");
  device.printNumber(record.zovodamentYear);
  device.printText("=");
  device.printNumberLine(record.zovodamentAge);
  if (isMarried(record)) {
    device.spaces(4);
    device.printText("Spouse's Age =");
    device.printNumberLine(record.spouseAge);
  }
  device.spaces(4);
  device.printText("Inflation Rate =");
  device.printNumber(record.inflationPercent);
  device.printLine("%");
  device.endLine();
  device.spaces(4);
  device.printText("Savings Balance =");
  device.printNumberLine(record.savingsBalance);
  device.spaces(4);
  device.printText("Stock Balance =");
  device.printNumberLine(record.stocksBalance);
  device.spaces(4);
  device.printText("IRA Balance =");
  device.printNumberLine(record.iraBalance);
  device.endLine();
  device.spaces(10);
  device.printLine(state.strategySubtitle);
  device.spaces(20);
  device.printLine(state.strategyNote);
  device.endLine();
  // Each heading ends in the column where the last digits of its figures end.
  device.printLine("    Year   Pens'n  S.Sec.   Sav'gs   Stock    IRA    R.Est.   Other    Total");
  device.endLine();
}

void printPayoutRow(OutputDevice& device, const PayoutRun& run) {
  const std::array<std::pair<PayoutColumn, float>, 8> figures{{
      {PayoutColumn::Pension, run.P},
      {PayoutColumn::SocialSecurity, run.SS},
      {PayoutColumn::Savings, run.Ms},
      {PayoutColumn::Stock, run.Mk},
      {PayoutColumn::Ira, run.Mi},
      {PayoutColumn::RealEstate, run.R},
      {PayoutColumn::Other, run.O},
      {PayoutColumn::Total, run.T},
  }};
  device.spaces(3);
  device.printNumber(run.y);
  for (const auto& [column, value] : figures) {
    device.spaces(columnPad(column, value));
    device.printNumber(value);
  }
  device.endLine();
}

void printInsufficientAssets(OutputDevice& device) {
  device.spaces(8);
  device.printLine("INSUFFICIENT LIQUID ASSETS TO SUSTAIN DESIRED PAYOUT");
}

void printFinalBalances(OutputDevice& device, const PayoutRun& run) {
  device.endLine();
  device.printText("    Savings Balance = ");
  device.printNumberLine(floorOf(run.S));
  device.printText("    Stock Balance = ");
  device.printNumberLine(floorOf(run.K));
  device.printText("    IRA Balance = ");
  device.printNumberLine(floorOf(run.I));
}

PayoutReport::PayoutReport(console::Console& console, const ZovodaState& state,
                           console::Destination destination)
    : console_(console),
      state_(state),
      destination_(destination),
      device_(console::deviceOf(console, destination)) {}

void PayoutReport::header() {
  console_.screen.clear();
  printPayoutHeader(device_, state_);
}

void PayoutReport::row(const PayoutRun& run) {
  // A span of study is not limited: a long table must still give way to the break key.
  console_.keyboard.checkBreak();
  printPayoutRow(device_, run);
}

void PayoutReport::insufficientAssets() {
  printInsufficientAssets(device_);
}

void PayoutReport::from70() {
  if (destination_ == console::Destination::Screen) pause();
}

void PayoutReport::closingBalances(const PayoutRun& run) {
  printFinalBalances(device_, run);
  if (destination_ == console::Destination::Printer) {
    device_.printLine("\f");
  } else {
    pause();
  }
}

void PayoutReport::pause() {
  console::Screen& screen = console_.screen;
  screen.endLine();
  screen.spaces(10);
  console::waitForSpaceBar(console_, kPauseText);
}

bool askToPrint(console::Console& console) {
  console.screen.endLine();
  const std::string answer = console::inputText(console, "          To Printer? (y/n) ");
  return answer == "y" || answer == "Y";
}

}  // namespace zovoda
