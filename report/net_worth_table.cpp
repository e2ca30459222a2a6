#include "report/net_worth_table.hpp"

#include "orbek/position_labels.hpp"

namespace report {

namespace {

std::string trimmed(std::string_view label) {
  const auto first = label.find_first_not_of(' ');
  const auto last = label.find_last_not_of(' ');
  return first == std::string_view::npos ? "" : std::string(label.substr(first, last - first + 1));
}

// Items first..last, their projections added to the sums.
void addItems(std::vector<NetWorthLine>& lines, const orbek::NetWorthInventory& inventory,
              int first, int last, LineKind kind, orbek::ColumnTotals& sums) {
  for (int item = first; item <= last; ++item) {
    const orbek::ProjectionRow row =
        orbek::projectItem(inventory[item], inventory[item + orbek::kGrowthFactorOffset]);
    sums.add(row.figures);
    lines.push_back({item, trimmed(orbek::kPositionLabels[item]), kind,
                     orbek::displayFactor(row.growthFactor).shown, row.figures});
  }
}

}  // namespace

std::vector<NetWorthLine> netWorthLines(const orbek::NetWorthInventory& inventory) {
  std::vector<NetWorthLine> lines;
  orbek::ColumnTotals assets, liabilities;
  addItems(lines, inventory, 1, 24, LineKind::Asset, assets);
  addItems(lines, inventory, 26, 37, LineKind::Liability, liabilities);
  const float storedAssets = inventory[orbek::kTotalAssets];
  const float storedLiabilities = inventory[orbek::kTotalLiabilities];
  lines.push_back({orbek::kTotalAssets, "total_assets", LineKind::Total, 0,
                   orbek::totalLine(storedAssets, assets)});
  lines.push_back({orbek::kTotalLiabilities, "total_liabilities", LineKind::Total, 0,
                   orbek::totalLine(storedLiabilities, liabilities)});
  lines.push_back({0, "net_worth", LineKind::Total, 0,
                   orbek::netWorthLine(storedAssets, storedLiabilities, assets, liabilities)});
  return lines;
}

}  // namespace report
