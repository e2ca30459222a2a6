#pragma once

#include <string>
#include <string_view>

// Lines of the financial position report for the year 1993, as the unit and the end-to-end
// tests expect them.
namespace report_lines {

inline const std::string kYears = std::string(40, ' ') + "-  Amount in Years  1993 - 2003   -";
inline const std::string kAssets = "        Assets                 Growth";
inline const std::string kFactor =
    "                               Factor      1993     1994     1997      2003 ";
inline const std::string kPauseRow = std::string(23, ' ') + "PRESS SPACE BAR TO CONTINUE";

// 10000 at 1.05, 1000 at 1.1 and 2000 at 0.9 (also with cents, which are dropped).
inline const std::string kSavings =
    "     Savings Accounts            1.05     10000    10499    12155     16288 ";
inline const std::string kMoneyMarket =
    "     Money Market Funds          1.1       1000     1100     1464      2593 ";
inline const std::string kCertificates =
    "     Certificates of Deposit     .9        2000     1799     1312       697 ";
// 5000 at 0.95.
inline const std::string kMortgages =
    "     Mortgages                   .95       5000     4749     4072      2993 ";

// An item of 0 at a factor of 1.
inline std::string zeroItem(std::string_view label) {
  return "     " + std::string(label) + "  1            0        0        0         0 ";
}

// A screen row: the text from column 1 and blanks after it.
inline std::string screenRow(std::string_view text) {
  return std::string(text) + std::string(80 - text.size(), ' ');
}

}  // namespace report_lines
