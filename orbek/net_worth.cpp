/*
 * Takes a new net worth inventory from the keyboard and saves it to one of two files. Two tables
 * drive the entry: kScreens cuts kItems into five runs, and enterScreen asks one run and stores
 * the amounts directly in the shared inventory. Once all screens are accepted, formTotals works on
 * the inventory and the save step follows. The file menu and the file number question also serve
 * the growth factor steps.
 */
#include "orbek/net_worth.hpp"

#include <array>
#include <span>
#include <string_view>

#include "console/line_entry.hpp"
#include "orbek/net_worth_file.hpp"
#include "orbek/totals_math.hpp"

namespace orbek {

namespace {

using console::Console;

constexpr console::Color kWorking{7, 1};

// The index is the amount's place in the inventory. The prompt carries its own indent and padding,
// so a changed label must keep its length.
struct EntryItem {
  int index;
  std::string_view prompt;
};

// Every prompt ends in column 38, so amounts are typed from column 41. The first prompts of
// screens 2, 3 and 5 are placed at column 9 and are shorter by the indent.
constexpr std::array<EntryItem, 36> kItems{{
    {1, "        Savings Accounts:             "},  {2, "        Money Market Funds:           "},
    {3, "        Certificates of Deposit:      "},  {4, "        Savings Bonds:                "},
    {5, "        Checking Accounts:            "},  {6, "        Insurance Cash Value:         "},
    {7, "        Gold and Silver:              "},  {8, "Bonds and Preferred Stocks:   "},
    {9, "        Common Stocks                 "},  {10, "        Mutual Funds:                 "},
    {11, "        Options:                      "}, {12, "        Limited Partnerships:         "},
    {13, "        IRAs and Keoghs:              "}, {14, "        Vested Pension Benefits:      "},
    {15, "        Annuities:                    "}, {16, "Personal Residence(s):        "},
    {17, "        Investment Real Estate:       "}, {18, "        Household Furnishings:        "},
    {19, "        Automobiles:                  "}, {20, "        Boats:                        "},
    {21, "        Jewelry and Furs:             "}, {22, "        Collectibles:                 "},
    {23, "        Hobby Equipment:              "}, {24, "        Other Assets:                 "},
    {26, "        Mortgages:                    "}, {27, "        Bank Loans:                   "},
    {28, "        Insurance Loans:              "}, {29, "        Stock Margin Loans:           "},
    {30, "        Credit Card Accounts:         "}, {31, "        Charge Accounts:              "},
    {32, "        Income Tax Liabilities:       "}, {33, "Property Taxes (Annual):      "},
    {34, "        Liability Judgement:          "}, {35, "        Child Support (Annual):       "},
    {36, "        Alimony:                      "}, {37, "        Other Liabilities:            "},
}};

// A run is given by position in kItems, not by item number: LIABILITIES starts at position 24,
// which is item 26.
struct EntryScreen {
  std::string_view title;  // screens without a title place their first prompt at row 2
  std::size_t first;       // position in kItems
  std::size_t count;
};

// The runs have to join without gaps, since an item outside them would not be asked: 7 + 8 + 9 + 7
// + 5 = 36.
constexpr std::array<EntryScreen, 5> kScreens{{
    {"ASSETS -- ENTER MARKET (DOLLAR) VALUE.", 0, 7},
    {"", 7, 8},
    {"", 15, 9},
    {"LIABILITIES", 24, 7},
    {"", 31, 5},
}};

constexpr console::TypedConfirm kConfirm{"     ARE ABOVE DATA CORRECT (RETURN/N)?",
                                         "      PRESS RETURN KEY TO ACCEPT ", 2, 1, 0};

constexpr int kFirstGrowthFactor = 1 + kGrowthFactorOffset;
// The range covers 37 factors, one more than there are items, because number 25 has no entry in
// kItems.
constexpr int kLastGrowthFactor = 37 + kGrowthFactorOffset;

// Amounts are stored before the user confirms them, so a refused screen is corrected by asking it
// again and overwriting.
console::ConfirmResult enterScreen(Console& console, const EntryScreen& entry,
                                   NetWorthInventory& inventory) {
  console::Screen& screen = console.screen;
  screen.clear();
  if (!entry.title.empty()) {
    // Two empty lines follow a title: this one and the one before every prompt.
    console.screen.printLineAt(2, 6, entry.title);
    screen.endLine();
  }
  const std::span<const EntryItem> items(kItems.data() + entry.first, entry.count);
  for (const EntryItem& item : items) {
    // Comparing addresses finds the first prompt; this works only while the loop takes its items
    // by reference.
    if (&item == &items.front() && entry.title.empty()) {
      // Column 9 replaces the eight leading blanks that the other prompts contain.
      screen.locate(2, 9);
    } else {
      screen.endLine();
    }
    inventory[item.index] = console::inputNumber(console, item.prompt);
    // A new inventory starts with no growth on any item.
    if (item.index == 1) {
      // Runs with the first item of the first screen, so redoing that screen sets the factors
      // again while the later screens leave them alone.
      for (int k = kFirstGrowthFactor; k <= kLastGrowthFactor; ++k) inventory[k] = 1.0f;
    }
  }
  return console::confirmEntries(console, kConfirm);
}

}  // namespace

Step enterNetWorth(Console& console, OrbekState& state) {
  console.screen.clear();
  console::waitForSpaceBarReversed(console, {10, 10},
                                   "PRESS SPACE BAR TO START 'NET WORTH INVENTORY'", kWorking);
  for (const EntryScreen& entry : kScreens) {
    // The loop body is empty because the condition does the work: the same screen is asked until
    // it is accepted.
    while (enterScreen(console, entry, state.netWorthInventory) == console::ConfirmResult::Redo) {
    }
  }
  // Comes after the last accepted screen and before the save step, so the file is written from an
  // inventory that formTotals has already processed.
  formTotals(state.netWorthInventory);
  return Step::SaveNetWorthFile;
}

void printFileChoices(Console& console, int row) {
  console.screen.printLineAt(row, 10, "(1)  Your Standard NW File");
  // Nine blanks bring this line to column 10, under the one above.
  console.screen.printLine("         (2)  Alternate NW File");
}

// Does not clear the screen itself, so callers do that first. It has no way to cancel: it repeats
// until the answer names a file.
int askSaveFileNumber(Console& console) {
  for (;;) {
    printFileChoices(console, 10);
    console.screen.locate(8, 8);
    const int fileNumber =
        netWorthFileNumber(console::inputText(console, "SAVE AS FILE NUMBER 1 or 2 ?  (1 / 2) "));
    if (fileNumber != 0) return fileNumber;
  }
}

Step saveNetWorthFile(Console& console, OrbekState& state) {
  for (;;) {
    console.screen.clear();
    // The warning is printed before the question although it stands lower, so it is visible while
    // the user answers.
    console.screen.printLineAt(6, 10, "THIS WILL REPLACE ONE OF YOUR CURRENT FILES.");
    console.screen.locate(3, 8);
    const console::YesNo answer =
        console::askYesNo(console, "DO YOU WANT TO SAVE THIS 'NET WORTH' FILE ON DISK (y/n) ");
    // Skips the write and leaves the current file number as it was.
    if (answer == console::YesNo::No) return Step::StartProjection;
    if (answer == console::YesNo::Yes) break;
  }
  const int fileNumber = askSaveFileNumber(console);
  console.screen.printLineAt(14, 10, "SAVING 'NET WORTH' DATA ON DISK");
  writeNetWorthFile(fileNumber, state.netWorthInventory);
  // Recorded after the write returns. A later save of growth factors goes to this file without
  // asking.
  state.currentNetWorthFile = fileNumber;
  return Step::StartProjection;
}

}  // namespace orbek
