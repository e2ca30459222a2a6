#pragma once

#include <cstddef>
#include <vector>

#include "zovoda/market_year.hpp"
#include "zovoda/zovoda_state.hpp"

namespace zovoda {

// One year of a market path, fractions a year.
struct MarketFigures {
  double inflation = 0;
  double stockChange = 0;  // the change of the stock price
  double savingsRate = 0;
  double iraRate = 0;
  double dividendYield = 0;
};

// The household's own plan as a path: its inflation, stocks keeping pace, its rates.
MarketFigures planFigures(const ZovodamentRecord& record);

// The engine's years 1, 2, ... of a path for one strategy: each figure where the record's enters
// the plan, the growth of social security and of the prices the product of the years so far.
// A constant-dollar strategy in a year of -100 % inflation fails with "Division by zero".
void marketYears(const ZovodamentRecord& record, PayoutStrategy strategy,
                 const MarketFigures* figures, std::size_t count, std::vector<MarketYear>& years);

// A path's years ready for the engine, which asks for years 1 to the count only.
class PathMarket : public MarketPath {
 public:
  explicit PathMarket(const std::vector<MarketYear>& years) : years_(years) {}
  MarketYear year(int k, float) const override { return years_[std::size_t(k) - 1]; }

 private:
  const std::vector<MarketYear>& years_;
};

}  // namespace zovoda
