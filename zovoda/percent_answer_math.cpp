#include "zovoda/percent_answer_math.hpp"

#include "console/number_text.hpp"
#include "console/single_precision.hpp"

namespace zovoda::entry {

float percentAsFraction(std::string_view answer) {
  std::size_t start = answer.find_first_not_of(" \t");
  if (start == std::string_view::npos) start = answer.size();
  const console::NumberScan scan = console::scanNumber(answer.substr(start));
  if (!scan.found) return 0;
  return float(double(console::storedSingle(scan.value)) / 100);
}

}  // namespace zovoda::entry
