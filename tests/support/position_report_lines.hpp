#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/screen_checks.hpp"

// Lines of the financial position report for the year 1993, as the unit and the end-to-end
// tests expect them.
namespace test_support {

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

// Rows 1 to 12 of the first screen page of a household whose first three items are the ones
// above.
inline std::vector<ScreenRow> firstPageHead(std::string_view name) {
  return {{1, ""},
          {2, "     FINANCIAL POSITION  -  Current/Projected  -  for:   " + std::string(name)},
          {3, ""},
          {4, kYears},
          {5, kAssets},
          {6, kFactor},
          {7, ""},
          {8, kSavings},
          {9, ""},
          {10, kMoneyMarket},
          {12, kCertificates}};
}

// The first nine lines of the same report on the printer.
inline std::vector<std::string> printedHead(std::string_view name) {
  return {"     FINANCIAL POSITION  -  Current/Projected  -  for:  " + std::string(name),
          "",
          kYears,
          kAssets,
          kFactor,
          "",
          kSavings,
          kMoneyMarket,
          kCertificates};
}

}  // namespace test_support
