#include "zovoda/payout_study.hpp"

#include "zovoda/payout_engine.hpp"
#include "zovoda/payout_report.hpp"
#include "zovoda/strategy_variants.hpp"

namespace zovoda {

void setStrategy(ZovodaState& state, PayoutStrategy code, std::string_view title,
                 std::string_view subtitle, std::string_view note) {
  state.strategy = code;
  state.strategyTitle = title;
  state.strategySubtitle = subtitle;
  state.strategyNote = note;
}

Step basicStrategy(console::Console&, ZovodaState& state) {
  setStrategy(state, PayoutStrategy::Basic, "Basic Strategy", kMonthlyAmounts, " ");
  return Step::RunPayoutStudy;
}

Step reducePayout(console::Console&, ZovodaState& state) {
  setStrategy(state, PayoutStrategy::ReducePayout, "Reduce Payout by Reinvesting", kMonthlyAmounts,
              " ");
  return Step::RunPayoutStudy;
}

Step constantDollars(console::Console&, ZovodaState& state) {
  setStrategy(state, PayoutStrategy::ConstantDollars, "Basic Strategy (in Constant Dollars)",
              "Income:  Results below are Monthly Amounts in Purchasing Power",
              "Renormalized to First Year of the Printout");
  return Step::RunPayoutStudy;
}

Step runPayoutStudy(console::Console& console, ZovodaState& state) {
  PayoutReport onScreen(console, state, false);
  const PayoutRun last = runPayoutStudy(state, onScreen);
  if (askToPrint(console)) {
    // The same inputs again, so that the paper shows the table of the screen.
    PayoutReport onPaper(console, state, true);
    runPayoutStudy(state, onPaper);
  }
  if (state.record.dataState == kChangeInAssetsPending) closeChangeInAssets(state);
  state.record.dataState = kOrdinaryData;
  state.lastRun = last;
  return Step::ZovodamentMenu;
}

}  // namespace zovoda
