#pragma once

#include "orbek/orbek_state.hpp"

namespace orbek {

// Stores the totals of assets (25) and liabilities (38) as single-precision running sums. A sum
// beyond single precision throws RunTimeFailure("Overflow") at the addition that forms it.
void formTotals(NetWorthInventory& inventory);

}  // namespace orbek
