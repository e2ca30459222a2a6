#include "orbek/totals_math.hpp"

#include "console/single_precision.hpp"

namespace orbek {

namespace {

float runningSum(const NetWorthInventory& inventory, int first, int last) {
  float sum = 0;
  for (int k = first; k <= last; ++k)
    sum = console::storedSingle(double(inventory[k]) + double(sum));
  return sum;
}

}  // namespace

void formTotals(NetWorthInventory& inventory) {
  inventory[kTotalAssets] = runningSum(inventory, 1, 24);
  inventory[kTotalLiabilities] = runningSum(inventory, 26, 37);
}

}  // namespace orbek
