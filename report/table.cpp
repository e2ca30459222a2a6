#include "report/table.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace report {

namespace {

// Whole numbers below these are exact and their shortest digits are all their digits.
constexpr float kExactWholeFloat = 16777216.0f;           // 2^24
constexpr double kExactWholeDouble = 9007199254740992.0;  // 2^53

// The shortest digits that give the value back, written without an exponent: to_chars in its
// fixed form would write all the digits of a large binary value instead.
template <typename Number>
void appendShortestFixed(std::string& out, Number value) {
  char text[64];
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  const std::string_view scientific(text, std::size_t(end - text));
  const std::size_t e = scientific.find('e');
  const bool negative = scientific.front() == '-';
  char digits[64];
  std::size_t count = 0;
  for (char c : scientific.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits[count++] = c;
  }
  // The point stands after the first digit, shifted by the exponent.
  int exponent = 0;
  std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), scientific.end(),
                  exponent);
  const int point = 1 + exponent;
  const std::string_view all(digits, count);
  if (negative) out += '-';
  if (point <= 0) {
    out += "0.";
    out.append(std::size_t(-point), '0');
    out += all;
  } else if (std::size_t(point) >= count) {
    out += all;
    out.append(std::size_t(point) - count, '0');
  } else {
    out += all.substr(0, std::size_t(point));
    out += '.';
    out += all.substr(std::size_t(point));
  }
}

template <typename Number>
void appendFigureOf(std::string& out, Number value, Number exactWhole) {
  if (value == 0) {
    out += '0';  // also for -0
  } else if (std::isnan(value)) {
    out += "nan";
  } else if (std::isinf(value)) {
    out += value < 0 ? "-inf" : "inf";
  } else if (std::fabs(value) < exactWhole && value == std::trunc(value)) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, std::int64_t(value)).ptr);
  } else {
    appendShortestFixed(out, value);
  }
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
      if (!std::isfinite(value)) return nullptr;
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

void appendFigure(std::string& out, float value) {
  appendFigureOf(out, value, kExactWholeFloat);
}

void appendFigure(std::string& out, double value) {
  appendFigureOf(out, value, kExactWholeDouble);
}

std::string figureText(float value) {
  std::string text;
  appendFigure(text, value);
  return text;
}

std::string figureText(double value) {
  std::string text;
  appendFigure(text, value);
  return text;
}

nlohmann::ordered_json jsonFigure(float value) {
  if (!std::isfinite(value)) return nullptr;  // JSON has no number for them
  if (value == std::floor(value) && std::fabs(value) < 9e15f) return std::int64_t(value);
  // The double that the figure's shortest decimal text stands for, so that it prints short.
  char text[64];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  double shortest = 0;
  std::from_chars(text, end, shortest);
  return shortest;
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
