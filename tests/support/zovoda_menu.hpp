#pragma once

#include <string>
#include <vector>

namespace test_support {

// The zovodament menu as the screen shows it, rows 1 to 25 from column 1.
inline const std::vector<std::string> kMenuRows = {
    "",
    "                   ZOVODAMENT PLANNER MENU",
    "",
    "",
    "          1  Program Information",
    "",
    "          B  Basic Strategy",
    "          R  Reduce Monthly Payout by Reinvesting",
    "                 Interest and Dividends",
    "          P  Constant  Payout at Pre-Assigned Value",
    "          T  Basic Strategy -- Income After Taxes",
    "          C  Basic Strategy (Constant Dollars)",
    "          A  Change in Assets",
    "          I  Change in Inflation Rate",
    "          S  Change Time Span",
    "          N  New Input Data",
    "          U  Update Social Security",
    "          Q  Return to DOS",
    "",
    "",
    "",
    "",
    "                       MAKE SELECTION",
    "",
    "",
};

}  // namespace test_support
