#pragma once

#include <array>
#include <string>
#include <vector>

// Lines of the payout table, as the unit and the end-to-end tests expect them.
namespace test_support {

inline const std::string kPause = std::string(10, ' ') + "PRESS SPACE BAR TO CONTINUE";

// The column headings, put together as their blanks and words are laid out.
inline const std::string kHeadings =
    std::string(4, ' ') + "Year" + std::string(3, ' ') + "Pens'n" + std::string(2, ' ') + "S.Sec." +
    std::string(3, ' ') + "Sav'gs" + std::string(3, ' ') + "Stock" + std::string(4, ' ') + "IRA" +
    std::string(4, ' ') + "R.Est." + std::string(3, ' ') + "Other" + std::string(4, ' ') + "Total";

inline const std::string kMonthlyAmounts = "Income:  Results below are Monthly Amounts";

// The figures of a heading as they are printed; no spouse's age for a single person.
struct Heading {
  std::string title;
  std::string date;
  std::string year;
  std::string age;
  std::string spouseAge;
  std::string inflation;
  std::string savings;
  std::string stock;
  std::string ira;
};

// The 14 lines of a single person's heading, 15 of a couple's, of a basic-strategy run.
inline std::vector<std::string> headingLines(const Heading& h) {
  std::vector<std::string> lines{
      std::string(40, ' ') + h.title,
      std::string(42, ' ') + h.date,
      "    Your Age in Year " + h.year + " = " + h.age + " ",
  };
  if (!h.spouseAge.empty()) lines.push_back("    Spouse's Age = " + h.spouseAge + " ");
  lines.insert(lines.end(), {
                                "    Inflation Rate = " + h.inflation + " %",
                                "",
                                "    Savings Balance = " + h.savings + " ",
                                "    Stock Balance = " + h.stock + " ",
                                "    IRA Balance = " + h.ira + " ",
                                "",
                                std::string(10, ' ') + kMonthlyAmounts,
                                std::string(21, ' '),
                                "",
                                kHeadings,
                                "",
                            });
  return lines;
}

// A row whose figures end in the columns of the headings; no trailing blank.
inline std::string alignedRow(const std::array<std::string, 9>& figures) {
  constexpr std::array<std::size_t, 9> kEnds{8, 17, 25, 34, 42, 50, 59, 67, 76};
  std::string line;
  for (std::size_t i = 0; i < figures.size(); ++i) {
    line.resize(kEnds[i] - figures[i].size(), ' ');
    line += figures[i];
  }
  return line;
}

}  // namespace test_support
