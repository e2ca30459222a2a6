#include "zovoda/income_tax.hpp"

namespace zovoda {

// Not built yet: no tax.
float taxIndex(const ZovodamentRecord&, float, float) {
  return 1;
}
float incomeTax(const PayoutRun&, const ZovodamentRecord&, float, const TaxChoices&) {
  return 0;
}

}  // namespace zovoda
