#pragma once

#include "zovoda/payout_run.hpp"
#include "zovoda/payout_sink.hpp"
#include "zovoda/zovoda_state.hpp"

namespace zovoda {

// Reduce payout: all investment income of the year is reinvested and none of it is paid out.
// Before 70 under the 1993 law the IRA interest goes to savings, from where the year-end
// transfer moves it; otherwise the IRA keeps it.
void reinvestIncome(PayoutRun& run, TaxLaw law = TaxLaw::Of1993);

// Constant payout of `requiredPayout` a month, after the year's total: an excess is reinvested
// (from the interest figures, then from other and real estate income), a shortfall is drawn
// from principal. A shortfall the three balances cannot cover is reported to the sink and the
// year is left as it is.
void constantPayoutAdjust(PayoutRun& run, float requiredPayout, PayoutSink& sink,
                          TaxLaw law = TaxLaw::Of1993);

// The L a change-in-assets run takes back its change year with: the most recent run's, or the
// current data's before any run.
float changeYearDivisor(const ZovodaState& state);

// First year of a change-in-assets run: the entered balances close the change year, so its
// year-end IRA step is taken back before the interest is paid out. The interest is then
// computed again from the new balances. Once the divisor has run out (n <= 1), that step was the
// whole IRA's withdrawal, which the first year makes again: the IRA is left as entered.
void firstYearAdjustment(PayoutRun& run, const ZovodamentRecord& record, float L);

// The same under reduce payout, after reinvestIncome: the reinvested interest is taken back too,
// and the interest is not computed again.
void firstYearAdjustmentAfterReinvesting(PayoutRun& run, float L);

// The benefit of the change year: floor(f^n x benefit + 0.1). Throws RunTimeFailure with
// "Overflow" beyond single precision, "Illegal function call" for a negative f and a year count
// with a fraction.
float movedBenefit(float benefit, float f, float n);

// A change in assets in `changeYear`: the year and the ages move there and the change is pending.
// Outside the constant-dollar strategies the benefits move with the last run's inflation factor
// (before any run, the current rate's); the benefits from before are kept for the close.
void openChangeInAssets(ZovodaState& state, float changeYear);

// After the run of a change in assets: the benefits go back to those of the last data entry,
// or to those from before the change when no data entry was made in this program run; a change
// recalled from "RP" as pending moved nothing, and its benefits stay as recalled.
void closeChangeInAssets(ZovodaState& state);

}  // namespace zovoda
