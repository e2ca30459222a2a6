#pragma once

// Printed pages as text: what a printer stream puts on paper, and what a PDF holds, read back
// with pdftotext (poppler-utils) at the column pitch of the printed font.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

// Each page: its lines without trailing blanks, from the first line with text to the last (a
// reader of the PDF cannot tell blank lines at the top or foot of a page).
using Pages = std::vector<std::vector<std::string>>;

inline void trimPage(std::vector<std::string>& page) {
  for (std::string& line : page) line.erase(line.find_last_not_of(' ') + 1);
  while (!page.empty() && page.back().empty()) page.pop_back();
  std::size_t first = 0;
  while (first < page.size() && page[first].empty()) ++first;
  page.erase(page.begin(), page.begin() + long(first));
}

// The paper of a printer stream whose lines are at most 80 characters: lines at CR LF, a page
// ended by a form feed or after 66 lines. Blank pages at the end are not paper.
inline Pages streamPages(const std::string& bytes) {
  Pages pages(1);
  std::size_t lines = 0;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 2;
    if (const std::size_t feed = line.find('\f'); feed != std::string::npos) {
      pages.back().push_back(line.substr(0, feed));
      pages.emplace_back();
      lines = 0;
      line.erase(0, feed + 1);
      if (line.empty() && start >= bytes.size()) break;
    }
    pages.back().push_back(line);
    if (++lines == 66) {
      pages.emplace_back();
      lines = 0;
    }
  }
  for (auto& page : pages) trimPage(page);
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// The advance of DejaVu Sans Mono at 10 points, in points, and the blank columns that the
// page's left margin gives on US Letter and on A4, as pdftotext counts them.
inline constexpr double kColumnPitch = 1233.0 / 2048 * 10;
inline constexpr int kLetterMarginColumns = 11;
inline constexpr int kA4MarginColumns = 10;

inline std::string commandOutput(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      text.append(buffer, n);
    }
    ::pclose(pipe);
  }
  return text;
}

// One field of pdfinfo's report, such as "Title" or "Page size".
inline std::string pdfInfo(const std::string& path, const std::string& field) {
  const std::string info = "\n" + commandOutput("pdfinfo '" + path + "'");
  const std::size_t at = info.find("\n" + field + ":");
  if (at == std::string::npos) return "";
  std::size_t start = info.find_first_not_of(' ', at + field.size() + 2);
  return info.substr(start, info.find('\n', start) - start);
}

// The footer of each page lies in the foot margin, below this line (points from the foot).
inline constexpr int kFooterHeight = 28;

// The text of a region of every page, a form feed after each: the body (the 80 x 66 lines of
// the paper) or the footer below it, found from the page size.
inline std::string pdfRegionText(const std::string& path, bool footer, const std::string& options) {
  const std::string size = pdfInfo(path, "Page size");  // "612 x 792 pts (letter)"
  const int width = int(std::stod(size)) + 1;
  const int height = int(std::stod(size.substr(size.find('x') + 1)));
  const int top = footer ? height - kFooterHeight : 0;
  const int tall = footer ? kFooterHeight : height - kFooterHeight;
  return commandOutput("pdftotext " + options + " -x 0 -y " + std::to_string(top) + " -W " +
                       std::to_string(width) + " -H " + std::to_string(tall) + " '" + path + "' -");
}

// The pages of a PDF's body, in printer columns (`pdftotext -layout` at the column pitch); a page
// whose left margin is not blank keeps the margin, so that the comparison shows it.
inline Pages pdfPages(const std::string& path, int marginColumns = kLetterMarginColumns) {
  const std::string text =
      pdfRegionText(path, false, "-layout -fixed " + std::to_string(kColumnPitch));
  Pages pages(1);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find_first_of("\n\f", start);
    if (end == std::string::npos) break;
    std::string line = text.substr(start, end - start);
    if (line.find_first_not_of(' ') >= std::size_t(marginColumns)) {
      line.erase(0, std::min(line.size(), std::size_t(marginColumns)));
    }
    pages.back().push_back(line);
    if (text[end] == '\f') pages.emplace_back();
    start = end + 1;
  }
  for (auto& page : pages) trimPage(page);
  while (!pages.empty() && pages.back().empty()) pages.pop_back();
  return pages;
}

// The footer of each page, its parts (title, day, page number) joined by " | ".
inline std::vector<std::string> pdfFooters(const std::string& path) {
  const std::string text = pdfRegionText(path, true, "-layout");
  std::vector<std::string> footers(1);
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\f') {
      footers.emplace_back();
    } else if (text[at] == ' ' && at + 1 < text.size() && text[at + 1] == ' ') {
      while (at + 1 < text.size() && text[at + 1] == ' ') ++at;
      if (!footers.back().empty()) footers.back() += " | ";
    } else if (text[at] != '\n') {
      footers.back() += text[at];
    }
  }
  footers.pop_back();  // after the last form feed
  return footers;
}

}  // namespace test_support
