#include "report/charting/chart_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <utility>

namespace report {

std::string moneyText(double value) {
  const double magnitude = std::fabs(value);
  const char* sign = value < 0 && magnitude >= 0.5 ? "-" : "";
  char text[64];
  if (magnitude < 999.5) {
    std::snprintf(text, sizeof text, "%s$%.0f", sign, magnitude);
    return text;
  }
  constexpr std::pair<double, const char*> kUnits[] = {
      {1e3, "k"}, {1e6, "M"}, {1e9, "B"}, {1e12, "T"}};
  // Below 999.5 three significant digits never round up to the next unit.
  const auto* unit = std::find_if(std::begin(kUnits), std::end(kUnits),
                                  [&](const auto& u) { return magnitude / u.first < 999.5; });
  if (unit == std::end(kUnits)) {
    std::snprintf(text, sizeof text, "%s$%.3g", sign, magnitude);
  } else {
    std::snprintf(text, sizeof text, "%s$%.3g%s", sign, magnitude / unit->first, unit->second);
  }
  return text;
}

std::string plotText(std::string_view text) {
  std::string plain;
  for (char c : text) {
    plain += c;
    if (c == '#') plain += '#';
  }
  return plain;
}

}  // namespace report
