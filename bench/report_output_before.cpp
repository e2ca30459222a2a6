/*
 * Forms the CSV of a payout table with a string for each cell, quoted where needed and then joined
 * into lines. payoutCsv builds the JSON document first and discards it, then passes the rows of
 * report::payoutTable to csvTableBefore, so a caller timing it pays for both. Figures reach their
 * text through shortestFixed.
 */
#include "bench/report_output_before.hpp"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <string_view>

#include "report/documents.hpp"

namespace report_before {

namespace {

template <typename Number>
std::string shortestFixed(Number value) {
  // Negative zero compares equal as well, so it comes out as 0 without its sign.
  if (value == 0) return "0";
  char text[64];
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  const std::string_view scientific(text, std::size_t(end - text));
  const std::size_t e = scientific.find('e');
  const bool negative = scientific.front() == '-';
  std::string digits;
  for (char c : scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits += c;
  }
  // Where the decimal point falls among the digits: 1234.5 is 1.2345e+03, so point is 4; 1500 has
  // digits 15 and point 4, so two zeros are appended; 0.07f is 7e-02, so point is -1 and one zero
  // goes before the 7.
  const int point = 1 + std::stoi(std::string(scientific.substr(e + 1)));
  std::string fixed;
  if (point <= 0) {
    fixed = "0." + std::string(std::size_t(-point), '0') + digits;
  } else if (std::size_t(point) >= digits.size()) {
    fixed = digits + std::string(std::size_t(point) - digits.size(), '0');
  } else {
    fixed = digits.substr(0, std::size_t(point)) + "." + digits.substr(std::size_t(point));
  }
  return negative ? "-" + fixed : fixed;
}

std::string cellText(const report::Cell& cell) {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    // Kept apart from double: widened, 0.07f would show a long tail of digits.
    std::string operator()(float value) const { return shortestFixed(value); }
    std::string operator()(double value) const { return shortestFixed(value); }
    std::string operator()(const std::string& text) const { return text; }
  };
  return std::visit(Visitor{}, cell);
}

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  // A quote inside the field is doubled, so a"b becomes "a""b".
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string csvTableBefore(const report::Table& table) {
  std::string out;
  const auto line = [&out](const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) out += ",";
      out += csvField(fields[i]);
    }
    out += "\r\n";
  };
  std::vector<std::string> names;
  for (const report::Column& column : table.columns) names.push_back(column.name);
  line(names);
  for (const auto& row : table.rows) {
    std::vector<std::string> fields;
    for (const report::Cell& cell : row) fields.push_back(cellText(cell));
    line(fields);
  }
  return out;
}

}  // namespace

std::string payoutCsv(const report::PayoutInputs& inputs, const report::PayoutTable& table) {
  // Built for every format and then left unused by CSV.
  const nlohmann::ordered_json json = report::payoutJson(inputs, table);
  benchmark::DoNotOptimize(json.size());
  return csvTableBefore(report::payoutTable(inputs, table));
}

}  // namespace report_before
