/*
 * Takes the user through the later data-entry pages, storing answers in state.record as they are
 * typed, and then offers to write the record to disk. Accepted pages lead from income and
 * principal to interest rates, other data, the save question and the data page; a page that is
 * left or refused returns a different Step. Since answers go straight into the record, leaving a
 * page does not undo them, and a repeated page overwrites them. Order matters: inflationPercent
 * must be set before the interest and pension questions, and realEstateMonthly decides whether
 * real estate growth is asked about.
 */
#include "zovoda/data_entry.hpp"

#include "console/line_entry.hpp"
#include "zovoda/data_entry_page.hpp"
#include "zovoda/record_file.hpp"

namespace zovoda {

namespace {

using console::Console;
using namespace entry;

float askInterestRate(Console& console, std::string_view prompt, float inflationPercent) {
  for (;;) {
    if (auto rate = interestRate(textAfterLine(console, prompt), inflationPercent)) return *rate;
    console::showReenter(console);
  }
}

// Works in two stages: "n" stores the same value as "f" does in the second list, and "y" opens
// that list. Only the intermediate choice writes pensionColaPercent; the others leave the earlier
// percentage in the record. Answers that are not offered repeat the question without a notice.
void askPensionAdjustment(Console& console, ZovodamentRecord& record) {
  for (;;) {
    const std::string answer =
        textAfterLine(console, "   Does your pension have cost-of-living adjustments (y/n) ");
    if (isLetter(answer, 'n')) {
      record.pensionCola = kPensionFixed;
      return;
    }
    if (isLetter(answer, 'y')) break;
  }
  console.screen.endLine();
  console.screen.printLine("    Your choices are:");
  console.screen.endLine();
  console.screen.printLines({"     Keeps Pace with Inflation        (k)",
                             "     Fixed Pension, No Adjustment     (f)",
                             "     Intermediate                     (i)"});
  for (;;) {
    const std::string situation = textAfterLine(console, "     What is your Situation (k/f/i) ");
    if (isLetter(situation, 'k')) {
      record.pensionCola = kPensionKeepsPace;
      return;
    }
    if (isLetter(situation, 'f')) {
      record.pensionCola = kPensionFixed;
      return;
    }
    if (isLetter(situation, 'i')) {
      record.pensionCola = kPensionIntermediate;
      // Half the expected inflation, still in percent: inflation of 3 gives 1.5. It is a copy, so
      // a later change of inflationPercent does not reach it until this question is answered
      // again.
      record.pensionColaPercent = float(double(record.inflationPercent) / 2);
      return;
    }
  }
}

void askRealEstateGrowth(Console& console, ZovodamentRecord& record) {
  console.screen.endLine();
  console.screen.printLine("   Real Estate Income:");
  console.screen.endLine();
  console.screen.printLines({"    Keeps pace with inflation (Default value)  (k)",
                             "    Grows faster than inflation                 (g)"});
  // Anything but g keeps the default.
  if (!isLetter(textAfterLine(console, "    What is your choice  (k/g) "), 'g')) {
    record.realEstateGrowth = kRealEstateKeepsPace;
    return;
  }
  record.realEstateGrowth = kRealEstateGrowsFaster;
  // Stays in percent, not divided by 100 as the dividend rate is. It is left as it was when the
  // default is chosen.
  record.realEstateGrowthPercent =
      numberAfterLine(console, "    Annual rate of real growth expected (%) ");
}

}  // namespace

std::optional<float> interestRate(std::string_view answer, float inflationPercent) {
  if (answer.empty()) return std::nullopt;
  // Dividing by 200 halves the inflation rate and turns percent into a fraction in one step:
  // inflation of 4 gives 0.02 + 0.05 = 0.07.
  if (isLetter(answer, 'i')) return float(double(inflationPercent) / 200 + 0.05);
  return percentAsFraction(answer);
}

Step enterIncomeAndPrincipal(Console& console, ZovodaState& state) {
  ZovodamentRecord& record = state.record;
  startPage(console, 2, 2);
  printReversed(console, "ENTER MONTHLY AMOUNTS");
  record.pensionMonthly = numberAfterLine(console, "   Pension/Annuity Income ");
  record.realEstateMonthly = numberAfterLine(console, "   Real Estate Income ");
  record.otherMonthly = numberAfterLine(console, "   Other Income ");
  console.screen.endLine();
  printReversed(console, "ENTER PRINCIPAL AMOUNTS");
  record.iraBalance = numberAfterLine(console, "   IRA/Keogh ");
  record.savingsBalance = numberAfterLine(console, "   Savings Accts/Bonds ");
  record.stocksBalance = numberAfterLine(console, "   Stocks/Mutual Funds ");

  const console::ConfirmResult answer = acceptAtFoot(console, kAccept);
  if (auto other = unlessAccepted(answer, Step::EnterIncomeAndPrincipal)) return *other;
  return Step::EnterInterestRates;
}

Step enterInterestRates(Console& console, ZovodaState& state) {
  ZovodamentRecord& record = state.record;
  startPage(console, 2, 1);
  printReversed(console, "INTEREST ON IRA, SAVINGS & STOCKS");
  console.screen.endLine();
  console.screen.printLines(
      {"   Interest rate may be inflation-based (i) with rate = 5% + one-half",
       "     the inflation rate, -- or any other value (in %) from your input."});
  record.iraRate =
      askInterestRate(console, "   Interest Expected on IRA (i/%) ", record.inflationPercent);
  record.savingsRate =
      askInterestRate(console, "   Interest Expected on Savings (i/%) ", record.inflationPercent);
  // A plain percentage without the "i" choice: 3 is held as 0.03, a fraction like the two rates
  // above.
  record.dividendRate =
      float(double(numberAfterLine(console, "   Expected Dividend Rate on Stocks (in %) ")) / 100);

  // This page asks for acceptance where the cursor stands, not at row 22, so it makes its own gap
  // and uses the indented question.
  console.screen.endLine();
  console.screen.endLine();
  const console::ConfirmResult answer =
      console::confirmEntriesByKey(console, kCorrectIndented, kAccept);
  if (auto other = unlessAccepted(answer, Step::EnterInterestRates)) return *other;
  // Reached only once the page is accepted, so "n" or Escape keeps the inflation-change mode. The
  // mode is reset here; otherwise the next ordinary entry would also end at the menu instead of
  // going on to the other data.
  if (state.entryMode == kInflationChange) {
    state.entryMode = kNewInputData;
    return Step::ZovodamentMenu;
  }
  return Step::EnterOtherInputData;
}

Step enterOtherInputData(Console& console, ZovodaState& state) {
  ZovodamentRecord& record = state.record;
  startPage(console, 2, 1);
  printReversed(console, "OTHER INPUT DATA");
  askPensionAdjustment(console, record);
  // Without real estate income its growth questions are not asked and its fields stay.
  if (record.realEstateMonthly != 0) askRealEstateGrowth(console, record);

  console.screen.endLine();
  const console::ConfirmResult answer =
      console::confirmEntriesByKey(console, kCorrectIndented, kAccept);
  if (auto other = unlessAccepted(answer, Step::EnterOtherInputData)) return *other;
  return Step::OfferToSave;
}

Step offerToSave(Console& console, ZovodaState& state) {
  // A change in assets being prepared goes straight to its run; the file keeps the plan as is.
  if (state.record.dataState == kChangeInAssetsPending) return Step::AskTimeSpan;
  console.screen.clear();
  console.screen.printLineAt(7, 3, "If you save this file it will replace current file on disk");
  // Both "y" and "n" go on to the data page and differ only in the write. Any answer but these and
  // Escape asks again.
  for (;;) {
    const std::string answer =
        textAfterLine(console, "    Do you want to save these Zovodament Data on disk (y/n) ");
    if (isLetter(answer, 'y')) {
      console.screen.printLineAt(12, 5, "SAVING THE FILE");
      writeZovodamentFile(state);
      return Step::ShowZovodamentData;
    }
    if (isLetter(answer, 'n')) return Step::ShowZovodamentData;
    // Escape alone: back to the menu, neither saved nor reported.
    if (answer == "\x1b") return Step::ZovodamentMenu;
  }
}

}  // namespace zovoda
