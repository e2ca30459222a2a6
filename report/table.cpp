#include "report/table.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace report {

namespace {

// The shortest digits that give the value back, written without an exponent: to_chars in its
// fixed form would write all the digits of a large binary value instead.
template <typename Number>
std::string shortestFixed(Number value) {
  if (value == 0) return "0";  // also for -0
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
  // The point stands after the first digit, shifted by the exponent.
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

std::string cellText(const Cell& cell) {
  struct Visitor {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(float value) const { return figureText(value); }
    std::string operator()(double value) const { return figureText(value); }
    std::string operator()(const std::string& text) const { return text; }
  };
  return std::visit(Visitor{}, cell);
}

nlohmann::ordered_json cellJson(const Cell& cell) {
  struct Visitor {
    nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
    nlohmann::ordered_json operator()(float value) const { return jsonFigure(value); }
    nlohmann::ordered_json operator()(double value) const {
      if (value == std::floor(value) && std::fabs(value) < 9e15) return std::int64_t(value);
      return value;
    }
    nlohmann::ordered_json operator()(const std::string& text) const { return text; }
  };
  return std::visit(Visitor{}, cell);
}

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

void appendPadded(std::string& line, const std::string& text, std::size_t width, bool left) {
  const std::string pad(width - std::min(width, text.size()), ' ');
  line += left ? text + pad : pad + text;
}

}  // namespace

std::string figureText(float value) {
  return shortestFixed(value);
}

std::string figureText(double value) {
  return shortestFixed(value);
}

nlohmann::ordered_json jsonFigure(float value) {
  if (value == std::floor(value) && std::fabs(value) < 9e15f) return std::int64_t(value);
  // The double that the figure's shortest decimal text stands for, so that it prints short.
  return std::stod(figureText(value));
}

std::string textTable(const Table& table) {
  // The lines of each heading, the last ones on a line of their own above the rows.
  std::vector<std::vector<std::string>> headingLines;
  std::size_t headingDepth = 0;
  std::vector<std::size_t> widths;
  for (const Column& column : table.columns) {
    std::vector<std::string>& lines = headingLines.emplace_back();
    std::size_t start = 0;
    for (std::size_t end; (end = column.heading.find('\n', start)) != std::string::npos;
         start = end + 1) {
      lines.push_back(column.heading.substr(start, end - start));
    }
    lines.push_back(column.heading.substr(start));
    headingDepth = std::max(headingDepth, lines.size());
    std::size_t width = 0;
    for (const std::string& line : lines) width = std::max(width, line.size());
    widths.push_back(width);
  }
  std::vector<std::vector<std::string>> cells;
  for (const auto& row : table.rows) {
    std::vector<std::string>& texts = cells.emplace_back();
    for (std::size_t i = 0; i < row.size(); ++i) {
      texts.push_back(cellText(row[i]));
      widths[i] = std::max(widths[i], texts.back().size());
    }
  }
  const auto line = [&](const std::vector<std::string>& texts) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) out += "  ";
      appendPadded(out, texts[i], widths[i], table.columns[i].text);
    }
    out.erase(out.find_last_not_of(' ') + 1);
    return out + "\n";
  };

  std::string out;
  for (const std::string& title : table.title) out += title + "\n";
  if (!table.title.empty()) out += "\n";
  for (std::size_t depth = headingDepth; depth > 0; --depth) {
    std::vector<std::string> headings;
    for (const std::vector<std::string>& lines : headingLines) {
      headings.push_back(lines.size() >= depth ? lines[lines.size() - depth] : "");
    }
    out += line(headings);
  }
  for (std::size_t r = 0; r < cells.size(); ++r) {
    for (const auto& [before, note] : table.notes) {
      if (before == r) out += note + "\n";
    }
    out += line(cells[r]);
  }
  for (const auto& [before, note] : table.notes) {
    if (before >= cells.size()) out += note + "\n";
  }
  return out;
}

std::string csvTable(const Table& table) {
  std::string out;
  const auto line = [&out](const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) out += ",";
      out += csvField(fields[i]);
    }
    out += "\r\n";
  };
  std::vector<std::string> names;
  for (const Column& column : table.columns) names.push_back(column.name);
  line(names);
  for (const auto& row : table.rows) {
    std::vector<std::string> fields;
    for (const Cell& cell : row) fields.push_back(cellText(cell));
    line(fields);
  }
  return out;
}

nlohmann::ordered_json jsonRows(const Table& table) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const auto& row : table.rows) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < row.size(); ++i) object[table.columns[i].name] = cellJson(row[i]);
    rows.push_back(std::move(object));
  }
  return rows;
}

}  // namespace report
