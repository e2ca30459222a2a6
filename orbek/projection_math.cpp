#include "orbek/projection_math.hpp"

#include <cmath>

namespace orbek {

GrowthPowers growthPowers(float growthFactor) {
  const double g = growthFactor;
  const float g4 = float(std::pow(g, 4));
  // The tenth power is the sixth times the stored fourth, not one power of 10.
  const float g10 = float(std::pow(g, 6) * double(g4));
  return {g4, g10};
}

ProjectionRow projectItem(float amount, float growthFactor) {
  const GrowthPowers powers = growthPowers(growthFactor);
  const float current = float(std::floor(double(amount)));
  // A product of two singles is exact in double; it is floored before any rounding to single.
  const auto after = [current](float factor) {
    return float(std::floor(double(current) * double(factor)));
  };
  return {growthFactor, {current, after(growthFactor), after(powers.g4), after(powers.g10)}};
}

void ColumnTotals::add(const LineFigures& figures) {
  after1 = float(double(after1) + double(figures.after1));
  after4 = float(double(after4) + double(figures.after4));
  after10 = float(double(after10) + double(figures.after10));
}

LineFigures totalLine(float storedTotal, const ColumnTotals& sums) {
  return {float(std::floor(double(storedTotal))), sums.after1, sums.after4, sums.after10};
}

LineFigures netWorthLine(float storedAssets, float storedLiabilities, const ColumnTotals& assets,
                         const ColumnTotals& liabilities) {
  const auto difference = [](float a, float b) { return float(double(a) - double(b)); };
  return {float(std::floor(double(storedAssets) - double(storedLiabilities))),
          difference(assets.after1, liabilities.after1),
          difference(assets.after4, liabilities.after4),
          difference(assets.after10, liabilities.after10)};
}

ShownFactor displayFactor(float growthFactor) {
  // 0.4, not 0.5: a fraction of a hundredth is rounded up only from 0.6.
  const double hundredths = std::floor(100 * double(growthFactor) + 0.4);
  const float shown = float(hundredths / 100);
  const double whole = std::floor(double(shown));
  const double afterPoint = hundredths - whole * 100;
  if (afterPoint < 1) return {shown, 4};
  const bool oneDecimal = afterPoint - std::floor(afterPoint / 10) * 10 == 0;
  int blanks = oneDecimal ? 2 : 1;
  // A factor below 1 prints without its leading zero, one character shorter.
  if (whole == 0) ++blanks;
  return {shown, blanks};
}

int amountPad(float amount, bool tenYearColumn) {
  constexpr float kBounds[] = {10, 100, 1000, 10000, 100000, 1000000, 10000000};
  int pad = 8;
  for (float bound : kBounds) {
    if (amount < bound) return pad;
    --pad;
  }
  // An amount of 8 digits or more: the 10-year column, the last on the line, has one more place.
  return tenYearColumn ? 1 : 2;
}

}  // namespace orbek
