#pragma once

namespace orbek {

// Growth factors are per year: 1.15 is 15 % growth a year, 0.95 a loss of 5 % a year.
struct GrowthPowers {
  float g4;
  float g10;
};
GrowthPowers growthPowers(float growthFactor);

// Whole-dollar amounts of one report line.
struct LineFigures {
  float current = 0;
  float after1 = 0;
  float after4 = 0;
  float after10 = 0;
};

struct ProjectionRow {
  float growthFactor;
  LineFigures figures;
};
// The amount rounded down to whole dollars, then projected 1, 4 and 10 years ahead.
ProjectionRow projectItem(float amount, float growthFactor);

// Running sums of the projected columns during one pass of the report, in single precision.
struct ColumnTotals {
  float after1 = 0;
  float after4 = 0;
  float after10 = 0;

  void add(const LineFigures& figures);
};

// The figures of the three total lines. The current column comes from the stored totals (sums
// of the unrounded amounts); the projected columns are the sums of the rounded-down items.
LineFigures totalLine(float storedTotal, const ColumnTotals& sums);
LineFigures netWorthLine(float storedAssets, float storedLiabilities, const ColumnTotals& assets,
                         const ColumnTotals& liabilities);

// The factor as the report shows it, in hundredths, and the blanks that follow it so that the
// amounts after it line up whatever the factor.
struct ShownFactor {
  float shown;
  int blanks;
};
ShownFactor displayFactor(float growthFactor);

// Blanks before an amount, so that the last digits of a column line up.
int amountPad(float amount, bool tenYearColumn);

}  // namespace orbek
