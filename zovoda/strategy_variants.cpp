/*
 * Adjusts a single year of a payout run for strategies that reinvest income or hold the payout
 * constant, and for the first year after a change in assets. Monthly figures and yearly balances
 * are changed together, with a factor of 12 between them. The adjustment for a constant payout
 * needs the year's total to be computed already, and the one after reinvesting relies on
 * reinvestIncome having run first. Closing a change in assets works on the shared state instead
 * and settles which benefits remain.
 */
#include "zovoda/strategy_variants.hpp"

#include "zovoda/payout_engine.hpp"
#include "zovoda/social_security.hpp"

namespace zovoda {

namespace {

// From 70 on the IRA keeps its own interest; before, the IRA interest goes to savings.
void reinvestYearsIncome(PayoutRun& run) {
  if (run.A >= kIraAge) {
    run.S = storedFigure(double(run.S) + run.iS);
    run.I = storedFigure(double(run.I) + run.iI);
  } else {
    run.S = storedFigure(double(run.S) + run.iS + run.iI);
  }
  run.K = storedFigure(double(run.K) + run.iK);
}

void floorInterestFigures(PayoutRun& run) {
  run.Ms = floorFigure(run.Ms);
  run.Mi = floorFigure(run.Mi);
  run.Mk = floorFigure(run.Mk);
}

// The excess e of the total over the requirement Q is reinvested.
void reinvestExcess(PayoutRun& run, float Q, float e) {
  // Copies from before the changes: the branches overwrite the run's figures while the formulas
  // still need the old values.
  const double Ms = run.Ms, Mi = run.Mi, Mk = run.Mk;
  if (Ms + Mi + Mk >= e) {
    // The savings figure alone covers the excess. With Ms = 150 and e = 100, Ms falls to 50 and S
    // grows by 1200. The first condition matters only if Mk is negative.
    if (Ms + Mk >= e && e <= Ms) {
      run.Ms = storedFigure(Ms - e);
      run.S = storedFigure(double(run.S) + 12.0 * e);
    } else if (Ms + Mk >= e) {
      // With Ms = 60, Mk = 80, e = 100 and iS = 720, S gains 720, K gains 1200 - 720 = 480, and Mk
      // keeps 80 - 40 = 40.
      run.K = storedFigure(double(run.K) + 12.0 * e - run.iS);
      run.S = storedFigure(double(run.S) + run.iS);
      run.Mk = storedFigure(Mk - (e - Ms));
      run.Ms = 0;
    } else {
      run.S = storedFigure(double(run.S) + 12.0 * e - run.iK);
      run.K = storedFigure(double(run.K) + run.iK);
      run.Mi = storedFigure(Mi + Ms + Mk - e);
      run.Mk = 0;
      run.Ms = 0;
    }
    floorInterestFigures(run);
    run.T = floorFigure(Q);
    return;
  }
  // The interest figures are not enough: all of the year's income is reinvested, and the rest
  // comes from other income, then from real estate income. Pension and social security stay.
  const float r = storedFigure(double(e) - Ms - Mi - Mk);
  run.Ms = run.Mi = run.Mk = 0;
  reinvestYearsIncome(run);
  const double O = run.O, R = run.R;
  if (r <= O) {
    run.O = floorFigure(O - r);
    run.S = storedFigure(double(run.S) + 12.0 * r);
    run.T = floorFigure(Q);
  } else if (r <= R + O) {
    // With r = 50, O = 30 and R = 100, O is used up, R falls to 80 and S gains 600.
    run.R = floorFigure(R + O - r);
    run.O = 0;
    run.S = storedFigure(double(run.S) + 12.0 * r);
    run.T = floorFigure(Q);
  } else {
    // What neither can absorb stays in the total, above the requirement.
    run.S = storedFigure(double(run.S) + 12.0 * (R + O));
    run.R = run.O = 0;
    // With r = 200, O = 30 and R = 100, 70 a month is left over and the total becomes Q + 70.
    run.T = floorFigure(double(Q) + (double(r) - R - O));
  }
}

// The shortfall s a month (N a year) is drawn from savings, then stock, then the IRA.
void drawShortfall(PayoutRun& run, float Q, PayoutSink& sink) {
  const float s = storedFigure(double(Q) - run.T);
  const float N = storedFigure(12.0 * s);
  const double S = run.S, K = run.K, I = run.I;
  // Checked before any write, so a year that cannot be covered is reported with its figures and
  // balances unchanged.
  if (S + I + K < N) {
    sink.insufficientAssets();
    return;
  }
  if (S + K >= N) {
    if (N <= S) {
      run.S = storedFigure(S - N);
      run.Ms = storedFigure(double(run.Ms) + s);
    } else {
      // For s = 100, N is 1200. With S = 600, K gives the other 600, and Ms and Mk each rise by
      // 50.
      run.K = storedFigure(K - (N - S));
      run.Ms = storedFigure(double(run.Ms) + S / 12);
      run.Mk = storedFigure(double(run.Mk) + s - S / 12);
      run.S = 0;
    }
  } else {
    run.I = storedFigure(I + K + S - N);
    run.Ms = storedFigure(double(run.Ms) + S / 12);
    run.Mk = storedFigure(double(run.Mk) + K / 12);
    run.Mi = storedFigure(double(run.Mi) + s - (S + K) / 12);
    run.S = run.K = 0;
    // The check above leaves this sum at zero or more except for rounding, which the clamp
    // absorbs.
    if (run.I < 0) run.I = 0;
  }
  floorInterestFigures(run);
  // Set from the requirement, not summed again from the floored parts, which could add up to less.
  run.T = floorFigure(Q);
}

}  // namespace

// Clears the monthly figures but leaves iS, iI and iK as they are, since
// firstYearAdjustmentAfterReinvesting subtracts them again.
void reinvestIncome(PayoutRun& run) {
  run.Ms = run.Mi = run.Mk = 0;
  reinvestYearsIncome(run);
}

void constantPayoutAdjust(PayoutRun& run, float requiredPayout, PayoutSink& sink) {
  // A total equal to the requirement counts as an excess of 0.
  if (run.T >= requiredPayout) {
    reinvestExcess(run, requiredPayout, storedFigure(double(run.T) - requiredPayout));
  } else {
    drawShortfall(run, requiredPayout, sink);
  }
}

// The last run is consulted only once hasRun is set.
float changeYearDivisor(const ZovodaState& state) {
  return state.hasRun ? state.lastRun.L : lifeExpectancyDivisor(state.record);
}

void firstYearAdjustment(PayoutRun& run, const ZovodamentRecord& record, float L) {
  // With L = 16, ages above 85 leave here, and the interest is not computed again either.
  if (double(L) + 69 < run.A) return;
  if (run.A >= kIraAge) {
    const float n = iraYearsLeft(run.A, L);
    // Also keeps the divisor n - 1 below from being zero.
    if (n > 1) {
      const double I = run.I;
      run.S = storedFigure(double(run.S) - I / n);
      // Undoes a withdrawal of one n-th: with n = 10, a balance of 900 goes back to 1000.
      run.I = storedFigure(n * I / (double(n) - 1));
    }
  } else {
    run.S = storedFigure(double(run.S) + run.iI);
    run.I = storedFigure(double(run.I) - run.iI);
  }
  // Has to come last, as it works from the balances just changed.
  yearlyInterest(run, record);
}

void firstYearAdjustmentAfterReinvesting(PayoutRun& run, float L) {
  if (run.A >= kIraAge) {
    const float n = iraYearsLeft(run.A, L);
    const double I = run.I;
    const bool divisorLeft = n > 1;
    run.S = storedFigure(double(run.S) - (divisorLeft ? I / n : 0) - run.iS);
    run.I = storedFigure((divisorLeft ? n * I / (double(n) - 1) : I) - run.iI);
  } else {
    // Takes back the same two amounts that reinvestIncome put into savings at this age.
    run.S = storedFigure(double(run.S) - run.iS - run.iI);
  }
  run.K = storedFigure(double(run.K) - run.iK);
}

void closeChangeInAssets(ZovodaState& state) {
  ZovodamentRecord& record = state.record;
  if (state.benefitsComputed) {
    roundBenefits(state);
  } else {
    // Without a saved benefit the current one stays.
    record.ssMonthly = state.ssMonthlyBeforeChange.value_or(record.ssMonthly);
    record.spouseSsMonthly = state.spouseSsMonthlyBeforeChange.value_or(record.spouseSsMonthly);
  }
  // Cleared so that a later close cannot bring back benefits from this change.
  state.ssMonthlyBeforeChange.reset();
  state.spouseSsMonthlyBeforeChange.reset();
}

}  // namespace zovoda
