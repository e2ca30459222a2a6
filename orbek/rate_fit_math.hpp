#pragma once

#include <cmath>
#include <optional>

namespace orbek {

// The rate of return, in percent with one decimal, at which a quadratic through the levels
// reached at 0, 10 and 20 percent meets the goal; evaluated once, with no iteration. `store`
// rounds each named value to single precision the way the caller treats values beyond it.
// Levels on a straight line (no curvature) give the line's crossing when it rises, and nothing
// when it is flat or falls.
template <class Store>
std::optional<double> fittedRate(double level0, double level10, double level20, double goal,
                                 Store store) {
  const double b = store(1.5 * level0 - 2 * level10 + level20 / 2);
  const double curvature = store(level0 - 2 * level10 + level20);
  double x;  // the rate in units of 10 percent
  if (curvature != 0) {
    double d = store(b * b + 2 * curvature * (goal - level0));
    if (d < 0) d = 0;
    x = store((std::sqrt(d) + b) / curvature);
  } else if (b < 0) {
    x = store((goal - level0) / -b);
  } else {
    return std::nullopt;
  }
  // The 0.8 makes a hundredth of 2 or more round the tenth up.
  return store(std::floor(100 * x + 0.8) / 10);
}

}  // namespace orbek
