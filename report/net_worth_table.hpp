#pragma once

#include <string>
#include <vector>

#include "orbek/orbek_state.hpp"
#include "orbek/projection_math.hpp"

namespace report {

enum class LineKind { Asset, Liability, Total };

// A line of the financial position report: an item with its shown growth factor, or a total.
struct NetWorthLine {
  int index = 0;  // the inventory index; 0 for the net worth
  std::string item;
  LineKind kind = LineKind::Asset;
  float shownFactor = 0;  // items only: the factor as the report shows it
  orbek::LineFigures figures;
};

// The 36 items, then total assets, total liabilities and net worth, projected as ORBEK's
// financial position report projects them.
std::vector<NetWorthLine> netWorthLines(const orbek::NetWorthInventory& inventory);

}  // namespace report
