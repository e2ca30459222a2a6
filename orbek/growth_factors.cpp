/*
 * Runs the steps that lead up to the projection report: load a saved inventory, take the year and
 * name, and let the user change growth factors. Everything passes through the shared OrbekState,
 * whose inventory holds amounts and factors in one array, and each step function returns the step
 * to run next. The editor changes that array as values are entered, so the closing save question
 * decides only what reaches the disk. A current file number of 0 means that no file is chosen yet,
 * and saving then asks for one.
 */
#include "orbek/growth_factors.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "console/line_entry.hpp"
#include "console/number_text.hpp"
#include "orbek/net_worth.hpp"
#include "orbek/net_worth_file.hpp"

namespace orbek {

namespace {

using console::Console;

// The item number is the index of the amount in the inventory; its growth factor lies
// kGrowthFactorOffset further on.
struct EditItem {
  int item;
  std::string_view label;
};

// There is no item 25, so position and number drift apart: position 23 holds item 24, but position
// 24 holds item 26. Inventory access has to go through the item number, not the position.
constexpr std::array<EditItem, 36> kEditItems{{
    {1, "Savings Accounts"},
    {2, "Money Market Funds"},
    {3, "Certificates of Deposit"},
    {4, "Savings Bonds"},
    {5, "Checking Accounts"},
    {6, "Insurance Cash Value"},
    {7, "Gold and Silver"},
    {8, "Bonds"},
    {9, "Common Stocks"},
    {10, "Mutual Funds"},
    {11, "Options"},
    {12, "Limited Partnerships"},
    {13, "IRA's and Keoghs"},
    {14, "Vested Pension Benefits"},
    {15, "Annuities"},
    {16, "Personal Residence(s)"},
    {17, "Investment Real Estate"},
    {18, "Household Furnishings"},
    {19, "Automobiles"},
    {20, "Boats"},
    {21, "Jewelry and Furs"},
    {22, "Collectibles"},
    {23, "Hobby Equipment"},
    {24, "Other Assets"},
    {26, "Mortgages"},
    {27, "Bank Loans"},
    {28, "Insurance Loans"},
    {29, "Stock Margin Loans"},
    {30, "Credit Card Accounts"},
    {31, "Charge Accounts"},
    {32, "Income Tax Liabilities"},
    {33, "Property Taxes"},
    {34, "Liability Judgement"},
    {35, "Child Support"},
    {36, "Alimony"},
    {37, "Other Liabilities"},
}};

// Where each of the five pages starts in kEditItems, and where the last one ends.
constexpr std::array<std::size_t, 6> kPageStarts{0, 8, 16, 24, 32, 36};

// The field runs from column 34 to the last column of the row.
constexpr int kFieldStart = 34;
// Both end columns count, hence the + 1: a row of 80 columns would give 80 - 34 + 1 = 47
// characters.
constexpr std::size_t kFieldRoom = console::Screen::kColumns - kFieldStart + 1;

// Together with the six characters of "G.F.= " these fill columns 1 to 33, which puts the first
// typed character at kFieldStart.
constexpr int kFieldIndent = 27;  // blanks before "G.F.="
// The key many terminals send for Backspace; it erases the same way.
constexpr char kDeleteKey = 127;

// Returns a reference into the inventory, so assigning to the result changes the stored factor.
float& growthFactorOf(OrbekState& state, const EditItem& item) {
  return state.netWorthInventory[item.item + kGrowthFactorOffset];
}

std::string growthFactorLine(float factor) {
  return std::string(kFieldIndent, ' ') +
         (factor == 1.0f ? "G.F.= 1.00" : "G.F.=" + console::formatNumber(factor));
}

// The clear sits between the two colour changes: later pages are cleared in one colour pair and
// written in another, while the first keeps the colours it finds for its clear.
void startPage(console::Screen& screen, bool first) {
  if (!first) screen.setColor(2, 0);
  screen.clear();
  screen.setColor(7, 0);
}

}  // namespace

Step chooseNetWorthFile(Console& console, OrbekState& state) {
  console.screen.clear();
  printFileChoices(console, 6);
  int fileNumber = 0;
  for (;;) {
    console.screen.locate(3, 8);
    fileNumber =
        netWorthFileNumber(console::inputText(console, "PRINT 'NET WORTH' FILE NUMBER 1 or 2  "));
    // 0 stands for an answer that names no file. The state is untouched until a usable number
    // arrives.
    if (fileNumber != 0) break;
    console::showReenter(console);
  }
  state.netWorthInventory = readNetWorthFile(fileNumber);
  state.currentNetWorthFile = fileNumber;
  return Step::StartProjection;
}

Step startProjection(Console& console, OrbekState& state) {
  console::Screen& screen = console.screen;
  screen.clear();
  screen.locate(2, 5);
  screen.printLine("Current Net Worth and 10-Year Projections");
  screen.printLine("      Based on Assigned Growth Rates");
  screen.endLines(2);
  state.currentYear = console::inputNumber(console, "      Current Year (Date) ");
  screen.endLines(1);
  state.reportName = console::inputFreeText(console, "      Name: ");
  screen.endLines(2);
  screen.printLine("      Annual Growth Factors (G.F.) for Each Item");
  screen.printLine("       in the Net Worth Inventory");
  screen.endLines(2);
  screen.printLine("       A  G.F. of 1.15   means a 15 % Annual Growth");
  screen.endLines(1);
  screen.printLine("       A  G.F. of 1.00   means No Growth");
  screen.endLines(1);
  screen.printLine("       A  G.F. of 0.95   means 5 % Depreciation per year");
  screen.endLines(2);
  // An unclear answer repeats only this question; the year and name are already stored.
  for (;;) {
    switch (console::askYesNo(console, "      Do you want to change the G.F.'s (y/n)? ")) {
      case console::YesNo::Yes:
        return Step::EditGrowthFactors;
      case console::YesNo::No:
        return Step::FinancialPosition;
      case console::YesNo::Other:
        screen.endLines(2);
        break;
    }
  }
}

Step editGrowthFactors(Console& console, OrbekState& state) {
  console::Screen& screen = console.screen;
  for (std::size_t page = 0; page + 1 < kPageStarts.size(); ++page) {
    // Two neighbouring starts bound a page: page 0 takes positions 0 to 7, and page 4 starts at 32
    // and takes 36 - 32 = 4 items.
    const std::span<const EditItem> items =
        std::span(kEditItems).subspan(kPageStarts[page], kPageStarts[page + 1] - kPageStarts[page]);
    startPage(screen, page == 0);
    screen.printLine("     Enter New Value or Press Return to Accept");
    screen.locate(3, 1);
    for (const EditItem& item : items) {
      screen.printLine("     " + std::string(item.label));
      screen.printLine(growthFactorLine(growthFactorOf(state, item)));
    }
    // Labels begin in row 3 and each item takes two rows, so the factors stand in rows 4, 6, 8 and
    // so on. This must stay in step with the painting loop above.
    int row = 4;
    for (const EditItem& item : items) {
      screen.locate(row, 1);
      // Stored at once: answering no to the save question skips the file, but the new factors stay
      // in the inventory.
      growthFactorOf(state, item) = enterGrowthFactor(console, row, growthFactorOf(state, item));
      row += 2;
    }
  }
  screen.setColor(2, 0);
  for (;;) {
    screen.endLines(2);
    switch (console::askYesNo(console, "      Do you want to save the new G.F.'s (y/n)? ")) {
      case console::YesNo::Yes:
        saveGrowthFactors(console, state);
        return Step::FinancialPosition;
      case console::YesNo::No:
        return Step::FinancialPosition;
      case console::YesNo::Other:
        break;
    }
  }
}

// Expects the cursor at column 1 of the row. The row number itself is needed only to reposition
// when a character is erased.
float enterGrowthFactor(Console& console, int row, float present) {
  console::Screen& screen = console.screen;
  screen.writeRaw(std::string(kFieldIndent, ' ') + "G.F.= ");
  std::string typed;
  for (;;) {
    const std::string key = console.keyboard.waitKey();
    // Extended keys (character 0 and a scan code) have no place in the field.
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c == console::keys::kEnter) break;
    if (c == console::keys::kBackspace || c == kDeleteKey) {
      if (!typed.empty()) {
        // Column of the last typed character: three characters fill columns 34 to 36, and 33 + 3 =
        // 36. Writing the blank moves the cursor on, so it is placed there a second time.
        const int column = kFieldStart - 1 + int(typed.size());
        screen.locate(row, column);
        screen.putChar(' ');
        screen.locate(row, column);
        typed.pop_back();
      }
      continue;
    }
    // Tab, Escape and the other control characters are not taken.
    if (static_cast<unsigned char>(c) < ' ') continue;
    if (typed.size() == kFieldRoom) {
      console.keyboard.beep();
      continue;
    }
    screen.putChar(c);
    typed += c;
  }
  // Typing 1.08 gives 1.08, while 0 means "keep", so a factor of 0 cannot be entered here.
  const float entered = console::leadingNumber(typed);
  return entered == 0 ? present : entered;
}

void saveGrowthFactors(Console& console, OrbekState& state) {
  if (state.currentNetWorthFile == 0) {
    // An inventory typed in and never saved belongs to no file yet: the user picks one, as
    // in the net worth save, on a screen cleared in the colours of the save question.
    console.screen.clear();
    // askSaveFileNumber returns only a nonzero number, so the write below has a file to go to.
    state.currentNetWorthFile = askSaveFileNumber(console);
  }
  writeNetWorthFile(state.currentNetWorthFile, state.netWorthInventory);
}

}  // namespace orbek
