#include "report/dollars.hpp"

#include <cmath>

#include "console/single_precision.hpp"
#include "report/table.hpp"

namespace report {

std::string_view dollarsName(Dollars dollars) {
  return dollars == Dollars::Current ? "current" : "first-year";
}

std::optional<Dollars> dollarsNamed(std::string_view name) {
  if (name == "current") return Dollars::Current;
  if (name == "first-year") return Dollars::FirstYear;
  return std::nullopt;
}

std::string dollarsUnit(Dollars dollars, const zovoda::ZovodamentRecord& record) {
  if (dollars == Dollars::Current) return "current dollars";
  return figureText(record.zovodamentYear) + " dollars";
}

Dollars engineDollars(zovoda::PayoutStrategy strategy) {
  return zovoda::inConstantDollars(strategy) ? Dollars::FirstYear : Dollars::Current;
}

PayoutRow inDollars(const PayoutRow& row, const zovoda::ZovodamentRecord& record, Dollars from,
                    Dollars to) {
  if (from == to) return row;
  // How many current dollars of the row's year one first-year dollar is.
  const double priceLevel = std::pow(1 + 0.01 * double(record.inflationPercent),
                                     double(row.year) - record.zovodamentYear);
  const double factor = to == Dollars::Current ? priceLevel : 1 / priceLevel;
  const auto convert = [factor](float& figure) {
    figure = console::storedSingle(std::round(double(figure) * factor));
  };
  PayoutRow converted = row;
  for (float PayoutRow::*money :
       {&PayoutRow::pension, &PayoutRow::socialSecurity, &PayoutRow::savings, &PayoutRow::stock,
        &PayoutRow::ira, &PayoutRow::realEstate, &PayoutRow::other, &PayoutRow::incomeTax,
        &PayoutRow::total}) {
    convert(converted.*money);
  }
  if (converted.balances) {
    convert(converted.balances->savings);
    convert(converted.balances->stock);
    convert(converted.balances->ira);
  }
  return converted;
}

}  // namespace report
