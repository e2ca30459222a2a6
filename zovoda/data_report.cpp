/*
 * Asks for the name and date, shows the zovodament data page and prints a copy on request. One
 * routine lays out the page for screen and printer alike through OutputDevice, and its printed
 * flag carries the differences, so a change to an item reaches both. Rates and social security go
 * through the small conversion functions first, while the record itself is only read. The name and
 * date are stored in the state before the page is drawn, because both copies take them from there.
 */
#include "zovoda/data_report.hpp"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "console/line_entry.hpp"
#include "console/single_precision.hpp"

namespace zovoda {

namespace {

using console::OutputDevice;

// Ages of social security are held as a start code: years after 60.
float startAge(float startCode) {
  // Code 2 gives 62.
  return console::storedSingle(60.0 + double(startCode));
}

// The page on either device. The printed copy has no empty first line, adds an empty line after
// the date and around each section heading, puts the start ages on a line of their own and ends
// with a form feed.
void printDataPage(OutputDevice& device, const ZovodaState& state, bool printed) {
  const ZovodamentRecord& record = state.record;
  const bool married = isMarried(record);
  const auto gap = [&device, printed] {
    if (printed) device.endLine();
  };
  const auto item = [&device](std::string_view label, float value) {
    device.printText(label);
    device.printNumberLine(value);
  };
  const auto section = [&](std::string_view heading,
                           std::initializer_list<std::pair<std::string_view, float>> items) {
    gap();
    device.printLine(heading);
    gap();
    for (const auto& [label, value] : items) item(label, value);
  };

  if (!printed) device.endLine();
  device.printText("    ZOVODAMENT DATA: ");
  device.printLine(state.userName);
  device.spaces(40);
  device.printLine(state.reportDate);
  gap();
  item("    Zovodament Year:        ", record.zovodamentYear);
  item("    Age at Zovodament       ", record.zovodamentAge);
  if (married) item("    Spouse's Age:           ", record.spouseAge);
  device.printText("    Expected Inflation Rate:");
  device.printNumber(record.inflationPercent);
  device.printLine("%");

  gap();
  item("    MONTHLY INCOME IN ", record.zovodamentYear);
  gap();
  item("    Pension:                ", record.pensionMonthly);
  const float ownShown = ownSocialSecurityShown(record);
  // A couple's benefits are added in double and then brought back to single precision. A partner
  // whose benefit has not started adds 0, so the sum can be one benefit alone.
  item("    Social Security:        ",
       married ? console::storedSingle(double(ownShown) + double(spouseSocialSecurityShown(record)))
               : ownShown);
  if (printed) {
    device.printLine("     Soc. Sec. Starts       ");
    device.printText("          at Age(s):        ");
  } else {
    device.printText(" Soc. Sec. Starts at Age(s):");
  }
  // The number leaves the line open so that a spouse's age can follow the comma; for a single user
  // the line is ended separately.
  device.printNumber(startAge(record.ssStartCode));
  if (married) {
    device.printText(",");
    device.printNumberLine(startAge(record.spouseSsStartCode));
  } else {
    device.endLine();
  }
  item("    Real Estate:            ", record.realEstateMonthly);
  item("    Trust Fund/Other:       ", record.otherMonthly);

  section("    PRINCIPAL AMOUNTS: ", {{"    IRA/Keogh:              ", record.iraBalance},
                                      {"    Savings Accts/Bonds:    ", record.savingsBalance},
                                      {"    Stocks/Mutual Funds:    ", record.stocksBalance}});
  section("    INTEREST RATES (%): ",
          {{"    IRA/Keogh:              ", interestPercentShown(record.iraRate)},
           {"    Savings/Bonds:          ", interestPercentShown(record.savingsRate)},
           {"    Stocks/Mutual Fds:      ", interestPercentShown(record.dividendRate)}});
  if (printed) device.printLine("\f");
}

}  // namespace

float interestPercentShown(float rate) {
  // Rounds to the nearest tenth of a percent: 0.0738 gives 73.8 + 0.5 = 74.3, floor 74, shown as
  // 7.4.
  return console::storedSingle(std::floor(1000.0 * double(rate) + 0.5) / 10.0);
}

float ownSocialSecurityShown(const ZovodamentRecord& record) {
  // Reaching the start age counts as started: with code 5, age 62 shows 0 because 65 > 62, while
  // age 65 shows ssMonthly.
  return 60.0 + double(record.ssStartCode) > double(record.zovodamentAge) ? 0 : record.ssMonthly;
}

float spouseSocialSecurityShown(const ZovodamentRecord& record) {
  // Goes by the spouse's own age, so one partner's benefit can show while the other's is still 0.
  return 60.0 + double(record.spouseSsStartCode) > double(record.spouseAge)
             ? 0
             : record.spouseSsMonthly;
}

Step showZovodamentData(console::Console& console, ZovodaState& state) {
  console::Screen& screen = console.screen;
  screen.clear();
  screen.locate(3, 3);
  state.userName = console::inputFreeText(console, "Your Name: ");
  screen.endLine();
  state.reportDate = console::inputFreeText(console, "   Current Date: ");

  // Wipes the two questions, so that the page starts on an empty screen.
  screen.clear();
  printDataPage(screen, state, false);
  const std::string answer = console::inputText(console, "                TO PRINTER (y/n) ");
  if (answer == "y" || answer == "Y") {
    // The screen stays empty while the copy prints.
    screen.clear();
    // The job is named before anything is sent to the printer. Answers other than "y" or "Y", an
    // empty one included, skip the copy and go on to the time span.
    console.printer.nameJob("zovodament-data", "Zovodament data");
    printDataPage(console.printer, state, true);
  }
  return Step::AskTimeSpan;
}

}  // namespace zovoda
