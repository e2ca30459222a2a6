/*
 * Supplies the expected lines of the data page for a married and a single household, each in a
 * screen layout and in a copy layout that ends with a form feed. The caller passes the name and
 * date, which go in unchanged; every other figure is fixed text. The figures must agree with the
 * household records the tests feed in, so a change to one of those records needs the same change
 * here in both layouts.
 */
#pragma once

#include <string>
#include <vector>

// The zovodament data page of two households, as the unit and the end-to-end tests expect it.
//
// Married: 1993, ages 65 and 62, benefits of 1025 from 65 and 512 from 62, pension 1500.5, real
// estate 300, no other income, IRA 100000, savings 50000, stocks 25000, inflation 4 %, rates
// .0726, .0724 and .075.
// Single: 1995, retiring at 60 with 900 from 62, other income 250, no IRA, savings 12345.5,
// stocks -100, inflation 3.5 %, rates .07, .0749 and 0.
namespace test_support {

// Forty blanks put the date at column 41, with nothing after it.
inline std::string dateLine(const std::string& date) {
  return std::string(40, ' ') + date;
}

// Rows 1 to 21 of the screen page.
inline std::vector<std::string> marriedPage(const std::string& name, const std::string& date) {
  // Element 0 is screen row 1, which is blank, so row r is element r - 1. Social Security is the
  // couple's sum, 1025 + 512 = 1537. Rates are shown as percentages to one decimal: .0726 gives
  // 7.3 and .0724 gives 7.2. The blank after most figures is part of the expected text, but the
  // inflation line ends at its percent sign.
  return {
      "",
      "    ZOVODAMENT DATA: " + name,
      dateLine(date),
      "    Zovodament Year:         1993 ",
      "    Age at Zovodament        65 ",
      "    Spouse's Age:            62 ",
      "    Expected Inflation Rate: 4 %",
      "    MONTHLY INCOME IN  1993 ",
      "    Pension:                 1500.5 ",
      "    Social Security:         1537 ",
      " Soc. Sec. Starts at Age(s): 65 , 62 ",
      "    Real Estate:             300 ",
      "    Trust Fund/Other:        0 ",
      "    PRINCIPAL AMOUNTS: ",
      "    IRA/Keogh:               100000 ",
      "    Savings Accts/Bonds:     50000 ",
      "    Stocks/Mutual Funds:     25000 ",
      "    INTEREST RATES (%): ",
      "    IRA/Keogh:               7.3 ",
      "    Savings/Bonds:           7.2 ",
      "    Stocks/Mutual Fds:       7.5 ",
  };
}

// Same figures as the screen page, but with blank lines around the sections and the starting ages
// split over two lines. There is no blank line before the title, so the row numbers of the screen
// page do not apply here.
inline std::vector<std::string> marriedCopy(const std::string& name, const std::string& date) {
  return {
      "    ZOVODAMENT DATA: " + name,
      dateLine(date),
      "",
      "    Zovodament Year:         1993 ",
      "    Age at Zovodament        65 ",
      "    Spouse's Age:            62 ",
      "    Expected Inflation Rate: 4 %",
      "",
      "    MONTHLY INCOME IN  1993 ",
      "",
      "    Pension:                 1500.5 ",
      "    Social Security:         1537 ",
      "     Soc. Sec. Starts       ",
      "          at Age(s):         65 , 62 ",
      "    Real Estate:             300 ",
      "    Trust Fund/Other:        0 ",
      "",
      "    PRINCIPAL AMOUNTS: ",
      "",
      "    IRA/Keogh:               100000 ",
      "    Savings Accts/Bonds:     50000 ",
      "    Stocks/Mutual Funds:     25000 ",
      "",
      "    INTEREST RATES (%): ",
      "",
      "    IRA/Keogh:               7.3 ",
      "    Savings/Bonds:           7.2 ",
      "    Stocks/Mutual Fds:       7.5 ",
      "\f",
  };
}

// Rows 1 to 20 of the screen page.
inline std::vector<std::string> singlePage(const std::string& name, const std::string& date) {
  // One row shorter than the married page, as there is no spouse's age. Social Security is 0
  // although the benefit is 900, because it starts at 62 and this person retires at 60. In -100
  // the minus takes the place of the blank that precedes a positive figure, so the digits stay in
  // line. The rate .0749 rounds up to 7.5.
  return {
      "",
      "    ZOVODAMENT DATA: " + name,
      dateLine(date),
      "    Zovodament Year:         1995 ",
      "    Age at Zovodament        60 ",
      "    Expected Inflation Rate: 3.5 %",
      "    MONTHLY INCOME IN  1995 ",
      "    Pension:                 0 ",
      "    Social Security:         0 ",
      " Soc. Sec. Starts at Age(s): 62 ",
      "    Real Estate:             0 ",
      "    Trust Fund/Other:        250 ",
      "    PRINCIPAL AMOUNTS: ",
      "    IRA/Keogh:               0 ",
      "    Savings Accts/Bonds:     12345.5 ",
      "    Stocks/Mutual Funds:    -100 ",
      "    INTEREST RATES (%): ",
      "    IRA/Keogh:               7 ",
      "    Savings/Bonds:           7.5 ",
      "    Stocks/Mutual Fds:       0 ",
  };
}

// Follows the layout of the married copy without the spouse's line; amounts of zero keep their
// lines.
inline std::vector<std::string> singleCopy(const std::string& name, const std::string& date) {
  return {
      "    ZOVODAMENT DATA: " + name,
      dateLine(date),
      "",
      "    Zovodament Year:         1995 ",
      "    Age at Zovodament        60 ",
      "    Expected Inflation Rate: 3.5 %",
      "",
      "    MONTHLY INCOME IN  1995 ",
      "",
      "    Pension:                 0 ",
      "    Social Security:         0 ",
      "     Soc. Sec. Starts       ",
      "          at Age(s):         62 ",
      "    Real Estate:             0 ",
      "    Trust Fund/Other:        250 ",
      "",
      "    PRINCIPAL AMOUNTS: ",
      "",
      "    IRA/Keogh:               0 ",
      "    Savings Accts/Bonds:     12345.5 ",
      "    Stocks/Mutual Funds:    -100 ",
      "",
      "    INTEREST RATES (%): ",
      "",
      "    IRA/Keogh:               7 ",
      "    Savings/Bonds:           7.5 ",
      "    Stocks/Mutual Fds:       0 ",
      "\f",
  };
}

// The leading blanks and the one after the question mark belong to the text, so a comparison must
// not trim them.
inline const std::string kPrinterPrompt = "                TO PRINTER (y/n) ? ";

}  // namespace test_support
