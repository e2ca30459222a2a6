#include "report/documents.hpp"

#include "report/record_json.hpp"
#include "zovoda/record_file.hpp"

namespace report {

namespace {

using nlohmann::ordered_json;

Cell optionalCell(const std::optional<float>& value) {
  if (!value) return std::monostate{};
  return *value;
}

ordered_json failureJson(const std::optional<std::string>& failure) {
  if (!failure) return nullptr;
  return *failure;
}

std::string spanText(float timeSpan) {
  return figureText(timeSpan) + (timeSpan == 1 ? " year" : " years");
}

const std::vector<Column> kPayoutColumns{
    {"year", "Year"},
    {"age", "Age"},
    {"spouse_age", "Spouse"},
    {"pension", "Pension"},
    {"social_security", "Social\nsecurity"},
    {"savings", "Savings"},
    {"stock", "Stock"},
    {"ira", "IRA"},
    {"real_estate", "Real\nestate"},
    {"other", "Other"},
    {"income_tax", "Tax"},
    {"total", "Total"},
    {"savings_balance", "Savings\nbalance"},
    {"stock_balance", "Stock\nbalance"},
    {"ira_balance", "IRA\nbalance"},
};

const std::vector<Column> kComparisonColumns{
    {"strategy", "Strategy", true},
    {"first_year_total", "First\nyear"},
    {"last_year_total", "Last\nyear"},
    {"total_received", "Received"},
    {"ira_empty_year", "IRA\nempty"},
    {"savings_and_stock_empty_year", "Savings and\nstock empty"},
    {"closing_savings", "Closing\nsavings"},
    {"closing_stock", "Closing\nstock"},
    {"closing_ira", "Closing\nIRA"},
};

const std::vector<Column> kNetWorthColumns{
    {"index", "#"},
    {"item", "Item", true},
    {"kind", "Kind", true},
    {"growth_factor", "Factor"},
    {"current", "Now"},
    {"after_1_year", "1 year"},
    {"after_4_years", "4 years"},
    {"after_10_years", "10 years"},
};

}  // namespace

std::string householdText(const zovoda::ZovodamentRecord& record) {
  const std::string year = "zovodament year " + figureText(record.zovodamentYear);
  if (!zovoda::isMarried(record)) return year + ", age " + figureText(record.zovodamentAge);
  return year + ", ages " + figureText(record.zovodamentAge) + " and " +
         figureText(record.spouseAge);
}

std::vector<std::string> payoutNotices(const PayoutTable& table) {
  std::vector<std::string> notices;
  for (const PayoutRow& row : table.rows) {
    if (row.insufficientAssets)
      notices.push_back(figureText(row.year) + ": " + kInsufficientAssets);
  }
  if (table.failure) notices.push_back(*table.failure);
  return notices;
}

Table payoutTable(const PayoutInputs& inputs, const PayoutTable& table) {
  Table out;
  out.title = {std::string(strategyOf(inputs.strategy).label) + " strategy over " +
                   spanText(inputs.timeSpan) + ": " + householdText(inputs.record),
               "Monthly amounts; balances at the end of each year",
               lawLine(inputs.law, inputs.record, inputs.tax.stateTaxPercent)};
  out.columns = kPayoutColumns;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const PayoutRow& row = table.rows[i];
    if (row.insufficientAssets)
      out.notes.emplace_back(i, std::string(8, ' ') + kInsufficientAssets);
    std::vector<Cell> cells{row.year,
                            row.age,
                            optionalCell(row.spouseAge),
                            row.pension,
                            row.socialSecurity,
                            row.savings,
                            row.stock,
                            row.ira,
                            row.realEstate,
                            row.other,
                            row.incomeTax,
                            row.total};
    for (float YearEndBalances::*balance :
         {&YearEndBalances::savings, &YearEndBalances::stock, &YearEndBalances::ira}) {
      cells.push_back(row.balances ? Cell((*row.balances).*balance) : Cell(std::monostate{}));
    }
    out.rows.push_back(std::move(cells));
  }
  if (table.failure) out.notes.emplace_back(table.rows.size(), *table.failure);
  return out;
}

ordered_json payoutJson(const PayoutInputs& inputs, const PayoutTable& table) {
  const zovoda::PayoutStrategy code = inputs.strategy;
  ordered_json strategy = {{"name", strategyOf(code).name}, {"code", int(code)}};
  if (code == zovoda::PayoutStrategy::ConstantPayout) {
    strategy["payout"] = jsonFigure(inputs.requiredPayout);
  }
  if (code == zovoda::PayoutStrategy::AfterTaxes) {
    strategy["tax"] = inputs.tax.taxChoice == zovoda::kTaxByFormula
                          ? ordered_json("formula")
                          : jsonFigure(inputs.tax.averageTaxRate);
    strategy["pension_taxable_share"] = jsonFigure(inputs.tax.pensionTaxShare);
    strategy["bond_interest_tax_free"] = inputs.tax.bondInterestTaxFree == 1;
    if (inputs.law == zovoda::TaxLaw::Of2026) {
      strategy["state_tax_percent"] = jsonFigure(inputs.tax.stateTaxPercent);
    }
  }
  ordered_json notices = ordered_json::array();
  for (const PayoutRow& row : table.rows) {
    if (row.insufficientAssets) {
      notices.push_back({{"year", jsonFigure(row.year)}, {"text", kInsufficientAssets}});
    }
  }
  return {{"inputs",
           {{"record", recordJson(inputs.record)},
            {"strategy", strategy},
            {"span", jsonFigure(inputs.timeSpan)},
            {"law", std::string(lawName(inputs.law))}}},
          {"rows", jsonRows(payoutTable(inputs, table))},
          {"notices", notices},
          {"failure", failureJson(table.failure)}};
}

Table comparisonTable(const zovoda::ZovodamentRecord& record, float timeSpan,
                      const std::vector<ComparisonRow>& rows, const LawSetting& law) {
  Table out;
  out.title = {"Strategies compared over " + spanText(timeSpan) + ": " + householdText(record),
               "Monthly totals; received is 12 x the monthly total over the years; closing "
               "balances"};
  for (zovoda::TaxLaw each : law.laws) {
    out.title.push_back(lawLine(each, record, law.stateTaxPercent));
  }
  out.columns = kComparisonColumns;
  if (law.both()) out.columns.insert(out.columns.begin() + 1, {"law", "Law", true});
  for (const ComparisonRow& row : rows) {
    std::vector<Cell>& cells = out.rows.emplace_back();
    cells.emplace_back(std::string(row.strategy.name));
    if (law.both()) cells.emplace_back(std::string(lawName(row.law)));
    for (const Cell& cell :
         {Cell(row.firstYearTotal), Cell(row.lastYearTotal), Cell(row.totalReceived),
          optionalCell(row.iraEmptyYear), optionalCell(row.savingsAndStockEmptyYear),
          Cell(row.closing.savings), Cell(row.closing.stock), Cell(row.closing.ira)}) {
      cells.push_back(cell);
    }
  }
  for (const ComparisonRow& row : rows) {
    if (!row.failure) continue;
    const std::string lawWord = law.both() ? " (" + std::string(lawName(row.law)) + ")" : "";
    out.notes.emplace_back(rows.size(),
                           std::string(row.strategy.name) + lawWord + ": " + *row.failure);
  }
  return out;
}

ordered_json comparisonJson(const zovoda::ZovodamentRecord& record, float timeSpan,
                            std::optional<float> requiredPayout,
                            const std::vector<ComparisonRow>& rows, const LawSetting& law) {
  ordered_json inputs = {{"record", recordJson(record)}, {"span", jsonFigure(timeSpan)}};
  inputs["payout"] = requiredPayout ? jsonFigure(*requiredPayout) : ordered_json(nullptr);
  inputs["law"] = law.both() ? std::string("both") : std::string(lawName(law.laws.front()));
  if (law.includes2026()) inputs["state_tax_percent"] = jsonFigure(law.stateTaxPercent);
  ordered_json table = jsonRows(comparisonTable(record, timeSpan, rows, law));
  for (std::size_t i = 0; i < rows.size(); ++i) table[i]["failure"] = failureJson(rows[i].failure);
  return {{"inputs", inputs}, {"rows", table}};
}

Table netWorthTable(const std::string& file, const std::vector<NetWorthLine>& lines) {
  Table out;
  out.title = {"Financial position, current and projected: " + file};
  out.columns = kNetWorthColumns;
  for (const NetWorthLine& line : lines) {
    const bool total = line.kind == LineKind::Total;
    const char* kind = line.kind == LineKind::Asset ? "asset" : total ? "" : "liability";
    std::vector<Cell>& cells = out.rows.emplace_back();
    cells.push_back(line.index == 0 ? Cell(std::monostate{}) : Cell(float(line.index)));
    cells.emplace_back(line.item);
    cells.emplace_back(std::string(kind));
    cells.push_back(total ? Cell(std::monostate{}) : Cell(line.shownFactor));
    for (float figure :
         {line.figures.current, line.figures.after1, line.figures.after4, line.figures.after10}) {
      cells.emplace_back(figure);
    }
  }
  return out;
}

ordered_json netWorthJson(const std::string& file, const orbek::NetWorthInventory& inventory,
                          const std::vector<NetWorthLine>& lines) {
  ordered_json values = ordered_json::array();
  for (float value : inventory) values.push_back(jsonFigure(value));
  return {{"inputs", {{"file", file}, {"values", values}}},
          {"rows", jsonRows(netWorthTable(file, lines))}};
}

}  // namespace report
