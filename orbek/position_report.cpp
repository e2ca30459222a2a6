#include "orbek/position_report.hpp"

#include <array>

#include "console/line_entry.hpp"
#include "orbek/position_labels.hpp"

namespace orbek {

namespace {

using console::Console;
using console::Destination;
using console::OutputDevice;

constexpr console::Color kReport{2, 0};

// The amounts after the factor (or after the label of a total line). `leadBlanks` is what the
// line needs beyond the current amount's pad to bring it to its column.
void printAmounts(OutputDevice& device, int leadBlanks, const LineFigures& figures) {
  device.spaces(leadBlanks + amountPad(figures.current, false));
  device.printNumber(figures.current);
  device.spaces(amountPad(figures.after1, false) - 2);
  device.printNumber(figures.after1);
  device.spaces(amountPad(figures.after4, false) - 2);
  device.printNumber(figures.after4);
  device.spaces(amountPad(figures.after10, true) - 1);
  device.printNumberLine(figures.after10);
}

// One pass of the report over one destination; the screen pass pauses between its pages.
class ReportPass {
 public:
  ReportPass(Console& console, Destination destination, const OrbekState& state)
      : console_(console),
        device_(console::deviceOf(console, destination)),
        destination_(destination),
        state_(state) {}

  void run();

 private:
  bool onScreen() const { return destination_ == Destination::Screen; }
  float stored(int index) const { return state_.netWorthInventory[index]; }
  void printHeading();
  void printItems(int first, int last);
  void pause();

  Console& console_;
  OutputDevice& device_;
  Destination destination_;
  const OrbekState& state_;
  ColumnTotals totals_;
};

void ReportPass::printHeading() {
  const float year = state_.currentYear;
  const auto yearsAhead = [year](int years) { return float(double(year) + years); };
  device_.printText(onScreen() ? "     FINANCIAL POSITION  -  Current/Projected  -  for:   "
                               : "     FINANCIAL POSITION  -  Current/Projected  -  for:  ");
  device_.printLine(state_.reportName);
  device_.endLine();
  device_.spaces(40);
  device_.printText("-  Amount in Years ");
  device_.printNumber(year);
  device_.printText("-");
  device_.printNumber(yearsAhead(10));
  device_.printLine("  -");
  device_.printLine("        Assets                 Growth");
  device_.printText("                               Factor     ");
  device_.printNumber(year);
  device_.printText("   ");
  device_.printNumber(yearsAhead(1));
  device_.printText("   ");
  device_.printNumber(yearsAhead(4));
  device_.printText("    ");
  device_.printNumberLine(yearsAhead(10));
  device_.endLine();
}

void ReportPass::printItems(int first, int last) {
  for (int item = first; item <= last; ++item) {
    const ProjectionRow row = projectItem(stored(item), stored(item + kGrowthFactorOffset));
    printPositionLine(device_, destination_, kPositionLabels[item], row, totals_);
  }
}

void ReportPass::pause() {
  if (!onScreen()) return;
  console::waitForSpaceBarReversed(console_, {23, 24}, "PRESS SPACE BAR TO CONTINUE", kReport);
}

void ReportPass::run() {
  console::Screen& screen = console_.screen;
  // Also on the printer pass, whose screen stays empty meanwhile.
  screen.clear();
  screen.locate(2, 1);
  printHeading();
  totals_ = {};
  printItems(1, 8);
  pause();
  printItems(9, 18);
  pause();
  printItems(19, 24);
  if (!onScreen()) {
    device_.endLine();
    printPositionLine(device_, kPositionLabels[kTotalAssets],
                      totalLine(stored(kTotalAssets), totals_));
  }
  const ColumnTotals assets = totals_;
  totals_ = {};
  device_.endLine();
  device_.printLine("        Liabilities");
  device_.endLine();
  printItems(26, 28);
  pause();
  printItems(29, 37);
  if (!onScreen()) {
    device_.endLine();
    printPositionLine(device_, kPositionLabels[kTotalLiabilities],
                      totalLine(stored(kTotalLiabilities), totals_));
  }
  device_.endLine();
  printPositionLine(device_, kNetWorthLabel,
                    netWorthLine(stored(kTotalAssets), stored(kTotalLiabilities), assets, totals_));
  if (onScreen()) {
    device_.endLine();
    device_.endLine();
  } else {
    device_.printLine("\f");
  }
}

}  // namespace

void printPositionLine(OutputDevice& device, Destination destination, std::string_view label,
                       const ProjectionRow& row, ColumnTotals& totals) {
  const ShownFactor factor = displayFactor(row.growthFactor);
  device.spaces(5);
  device.printText(label);
  device.spaces(1);
  device.printNumber(factor.shown);
  printAmounts(device, factor.blanks - 2, row.figures);
  if (destination == Destination::Screen) device.endLine();
  totals.add(row.figures);
}

void printPositionLine(OutputDevice& device, std::string_view label, const LineFigures& figures) {
  device.spaces(4);
  device.printText(label);
  printAmounts(device, 7, figures);
}

Step printFinancialPosition(Console& console, const OrbekState& state) {
  ReportPass(console, Destination::Screen, state).run();
  console::Screen& screen = console.screen;
  for (;;) {
    screen.locate(23, 24);
    screen.setColor(0, 7);
    const console::YesNo answer = console::askYesNo(console, "To Printer? (y/n) ");
    screen.setColor(kReport.foreground, kReport.background);
    if (answer == console::YesNo::No) return Step::MainMenu;
    if (answer == console::YesNo::Yes) break;
  }
  console.printer.nameJob("financial-position", "Financial position report");
  ReportPass(console, Destination::Printer, state).run();
  return Step::MainMenu;
}

}  // namespace orbek
