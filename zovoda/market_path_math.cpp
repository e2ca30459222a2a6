#include "zovoda/market_path_math.hpp"

#include "console/single_precision.hpp"
#include "zovoda/payout_math.hpp"

namespace zovoda {

MarketFigures planFigures(const ZovodamentRecord& record) {
  MarketFigures plan;
  plan.inflation = 0.01 * double(record.inflationPercent);
  plan.stockChange = plan.inflation;
  plan.savingsRate = record.savingsRate;
  plan.iraRate = record.iraRate;
  plan.dividendYield = record.dividendRate;
  return plan;
}

void marketYears(const ZovodamentRecord& record, PayoutStrategy strategy,
                 const MarketFigures* figures, std::size_t count, std::vector<MarketYear>& years) {
  years.resize(count);
  double benefitGrowth = 1, priceLevel = 1;
  for (std::size_t k = 0; k < count; ++k) {
    const MarketFigures& figure = figures[k];
    const GrowthFactors growth = growthFactorsAt(record, strategy, 1 + figure.inflation);
    MarketYear& year = years[k];
    year.d = growth.d;
    year.f = growth.f;
    year.gP = growth.gP;
    year.gR = growth.gR;
    // Outside the constant-dollar strategies d is 1.
    year.stock = console::storedSingle((1 + figure.stockChange) * double(growth.d));
    year.savingsRate = console::storedSingle(figure.savingsRate);
    year.iraRate = console::storedSingle(figure.iraRate);
    year.dividendRate = console::storedSingle(figure.dividendYield);
    benefitGrowth *= double(growth.f);
    priceLevel *= 1 + figure.inflation;
    year.benefitGrowth = benefitGrowth;
    year.priceLevel = priceLevel;
  }
}

}  // namespace zovoda
