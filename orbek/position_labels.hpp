#pragma once

#include <array>
#include <string_view>

namespace orbek {

// The labels of the financial position report, each 26 characters wide. Indexed by item number; 25
// and 38, where the inventory keeps its stored totals, hold the labels of the total lines.
inline constexpr std::array<std::string_view, 39> kPositionLabels{
    "",
    "Savings Accounts          ",
    "Money Market Funds        ",
    "Certificates of Deposit   ",
    "Savings Bonds             ",
    "Checking Accounts         ",
    "Insurance Cash Value      ",
    "Gold and Silver           ",
    "Bonds and Preferred Stocks",
    "Common Stocks             ",
    "Mutual Funds              ",
    "Options                   ",
    "Limited Partnerships      ",
    "IRAs and Keoghs           ",
    "Vested Pension Benefits   ",
    "Annuities                 ",
    "Personal Residence(s)     ",
    "Investment Real Estate    ",
    "Household Effects         ",
    "Automobiles               ",
    "Boats                     ",
    "Jewelry and Furs          ",
    "Collectibles              ",
    "Hobby Equipment           ",
    "Other Assets              ",
    "        Total Assets      ",
    "Mortgages                 ",
    "Bank Loans                ",
    "Insurance Loans           ",
    "Stock Margin Loans        ",
    "Credit Card Accounts      ",
    "Charge Accounts           ",
    "Income Tax Liabilities    ",
    "Property Taxes (Annual)   ",
    "Liability Judgement       ",
    "Child Support (Annual)    ",
    "Alimony                   ",
    "Other Liabilities         ",
    "        Total Liabilities ",
};
inline constexpr std::string_view kNetWorthLabel = "        Net Worth         ";

}  // namespace orbek
