/*
 * Scripted keys drive the net worth entry and save routines, and the tests read back the screen,
 * the inventory array and the saved files. A script either carries a routine to its returned Step,
 * or runs out on purpose so that the screen can be read at that prompt. Saving works on the state
 * that entry fills, and reads on from the same keys. In the array, slots 1 to 24 hold assets and
 * 25 their total, 26 to 37 liabilities and 38 their total, and 41 to 77 growth factors.
 */
#include "orbek/net_worth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "orbek/totals_math.hpp"
#include "tests/support/fake_console.hpp"
#include "tests/support/net_worth_file.hpp"
#include "tests/support/padded_row.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/support/screen_checks.hpp"

namespace {

using test_support::ConsoleAfterMenu;
using test_support::expectColors;
using test_support::InScratchFolder;
using test_support::netWorthFileText;
using test_support::OutOfKeys;
using test_support::padded;

// The first three screens take the 24 assets (7 + 8 + 9), the last two the 12 liabilities (7 + 5).
// The scripts count their Enter keys from this table, so it must agree with the prompts.
constexpr int kItemsPerScreen[] = {7, 8, 9, 7, 5};

std::string enters(int count) {
  return std::string(count, '\r');
}

// Enter alone on every item of the screens before the given one, each screen accepted.
std::string acceptEmptyScreens(int screens) {
  // The extra Enter on a screen answers its question. Two screens give 8 + 9 = 17 Enters. The
  // space that leaves the start screen is not included, so callers put it in front.
  std::string keys;
  for (int s = 0; s < screens; ++s) keys += enters(kItemsPerScreen[s] + 1);
  return keys;
}

// Runs the routine with the script until the keys run out, where the screen shows the state.
template <typename Routine>
void runUntilOutOfKeys(ConsoleAfterMenu& c, orbek::OrbekState& state, Routine routine) {
  // A routine that returns normally fails here, so the script must stop short of the last answer.
  EXPECT_THROW(routine(c.console, state), OutOfKeys);
}

TEST(EnterNetWorth, StartScreenWaitsForTheSpaceBarInReverse) {
  ConsoleAfterMenu c("x\r");
  orbek::OrbekState state;
  runUntilOutOfKeys(c, state, orbek::enterNetWorth);
  const std::string start = "PRESS SPACE BAR TO START 'NET WORTH INVENTORY'";
  EXPECT_EQ(c.textAt(10, 10, start), start);
  expectColors(c.screen, {{10, 10, "07"}, {1, 1, "71"}});
  EXPECT_EQ(c.screen.color(), (console::Color{7, 1}));
}

TEST(EnterNetWorth, EveryPromptAndQuestionStandsAtItsRow) {
  // Rows and columns count from 1. The entries of a screen must stay in row order, because the
  // last one found gives the row from which the question's place is worked out.
  struct Prompt {
    int screen, row, column;
    std::string text;
  } const prompts[] = {
      {1, 5, 1, "        Savings Accounts:             "},
      {1, 7, 1, "        Money Market Funds:           "},
      {1, 9, 1, "        Certificates of Deposit:      "},
      {1, 11, 1, "        Savings Bonds:                "},
      {1, 13, 1, "        Checking Accounts:            "},
      {1, 15, 1, "        Insurance Cash Value:         "},
      {1, 17, 1, "        Gold and Silver:              "},
      {2, 2, 9, "Bonds and Preferred Stocks:   "},
      {2, 4, 1, "        Common Stocks                 "},
      {2, 6, 1, "        Mutual Funds:                 "},
      {2, 8, 1, "        Options:                      "},
      {2, 10, 1, "        Limited Partnerships:         "},
      {2, 12, 1, "        IRAs and Keoghs:              "},
      {2, 14, 1, "        Vested Pension Benefits:      "},
      {2, 16, 1, "        Annuities:                    "},
      {3, 2, 9, "Personal Residence(s):        "},
      {3, 4, 1, "        Investment Real Estate:       "},
      {3, 6, 1, "        Household Furnishings:        "},
      {3, 8, 1, "        Automobiles:                  "},
      {3, 10, 1, "        Boats:                        "},
      {3, 12, 1, "        Jewelry and Furs:             "},
      {3, 14, 1, "        Collectibles:                 "},
      {3, 16, 1, "        Hobby Equipment:              "},
      {3, 18, 1, "        Other Assets:                 "},
      {4, 5, 1, "        Mortgages:                    "},
      {4, 7, 1, "        Bank Loans:                   "},
      {4, 9, 1, "        Insurance Loans:              "},
      {4, 11, 1, "        Stock Margin Loans:           "},
      {4, 13, 1, "        Credit Card Accounts:         "},
      {4, 15, 1, "        Charge Accounts:              "},
      {4, 17, 1, "        Income Tax Liabilities:       "},
      {5, 2, 9, "Property Taxes (Annual):      "},
      {5, 4, 1, "        Liability Judgement:          "},
      {5, 6, 1, "        Child Support (Annual):       "},
      {5, 8, 1, "        Alimony:                      "},
      {5, 10, 1, "        Other Liabilities:            "},
  };
  struct Screen {
    std::string title;
    int questionRow;
  } const screens[] = {{"ASSETS -- ENTER MARKET (DOLLAR) VALUE.", 20},
                       {"", 19},
                       {"", 21},
                       {"LIABILITIES", 20},
                       {"", 13}};
  for (int s = 1; s <= 5; ++s) {
    // The script accepts the screens before s and answers the items of s, but not its question.
    // For s = 3 that is the space, 8 + 9 Enters and 9 more.
    ConsoleAfterMenu c(" " + acceptEmptyScreens(s - 1) + enters(kItemsPerScreen[s - 1]));
    orbek::OrbekState state;
    runUntilOutOfKeys(c, state, orbek::enterNetWorth);
    const Screen& screen = screens[s - 1];
    if (!screen.title.empty()) {
      EXPECT_EQ(c.textAt(2, 6, screen.title), screen.title) << s;
    }
    int lastRow = 0;
    for (const Prompt& p : prompts) {
      if (p.screen != s) continue;
      EXPECT_EQ(c.textAt(p.row, p.column, p.text + "? "), p.text + "? ") << "screen " << s;
      EXPECT_EQ(c.textAt(p.row, 1, std::string(p.column - 1, ' ')), std::string(p.column - 1, ' '));
      lastRow = p.row;
    }
    // Two empty lines separate the last item from the question.
    EXPECT_EQ(c.screen.rowText(lastRow + 1), std::string(80, ' ')) << s;
    EXPECT_EQ(lastRow + 3, screen.questionRow) << s;
    const std::string question = "     ARE ABOVE DATA CORRECT (RETURN/N)?";
    const std::string prompt = "      PRESS RETURN KEY TO ACCEPT ? ";
    EXPECT_EQ(c.screen.rowText(screen.questionRow), padded(question)) << s;
    EXPECT_EQ(c.textAt(screen.questionRow + 1, 1, prompt), prompt) << s;
  }
}

TEST(EnterNetWorth, AnotherAnswerAsksAgainAfterOneEmptyLine) {
  // "no" is neither Enter alone nor "n", so it neither accepts the screen nor starts it over. The
  // question moves from row 13 to row 16.
  ConsoleAfterMenu c(" " + acceptEmptyScreens(4) + enters(5) + "no\r");
  orbek::OrbekState state;
  runUntilOutOfKeys(c, state, orbek::enterNetWorth);
  const std::string question = "     ARE ABOVE DATA CORRECT (RETURN/N)?";
  EXPECT_EQ(c.textAt(13, 1, question), question);
  EXPECT_EQ(c.textAt(14, 1, "      PRESS RETURN KEY TO ACCEPT ? no"),
            "      PRESS RETURN KEY TO ACCEPT ? no");
  EXPECT_EQ(c.screen.rowText(15), std::string(80, ' '));
  EXPECT_EQ(c.textAt(16, 1, question), question);
  EXPECT_EQ(c.textAt(17, 1, "      PRESS RETURN KEY TO ACCEPT ? "),
            "      PRESS RETURN KEY TO ACCEPT ? ");
}

// The amounts 1 to 36 typed on the items in order, screen by screen, each screen accepted.
std::string numberedScreens(int first, int last) {
  std::string keys;
  // The count runs on through screens outside the range, so that an amount belongs to its item:
  // numberedScreens(4, 5) starts with 25, not 1.
  int amount = 0;
  for (int s = 0; s < 5; ++s) {
    for (int i = 0; i < kItemsPerScreen[s]; ++i) {
      ++amount;
      if (s + 1 >= first && s + 1 <= last) keys += std::to_string(amount) + "\r";
    }
    if (s + 1 >= first && s + 1 <= last) keys += "\r";
  }
  return keys;
}

TEST(EnterNetWorth, RedoRepeatsOnlyThatScreenAndAsksEveryItemAgain) {
  // Screen 3 is typed, redone with new amounts and Enter alone on items 17 and 24, accepted.
  const std::string screen3Redo = "n\r160\r\r180\r190\r200\r210\r220\r230\r\r\r";
  std::string keys = " " + numberedScreens(1, 2);
  // The closing "n" is left over by the entry routine and answers the save question, so the two
  // calls below must run in this order on one console.
  keys += "16\r17\r18\r19\r20\r21\r22\r23\r24\r" + screen3Redo + numberedScreens(4, 5) + "n\r";
  ConsoleAfterMenu c(keys);
  orbek::OrbekState state;
  EXPECT_EQ(orbek::enterNetWorth(c.console, state), orbek::Step::SaveNetWorthFile);
  EXPECT_EQ(orbek::saveNetWorthFile(c.console, state), orbek::Step::StartProjection);
  EXPECT_TRUE(c.keyboard.exhausted());
  const auto& inventory = state.netWorthInventory;
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(inventory[k], float(k)) << k;
  const float retyped[] = {160, 0, 180, 190, 200, 210, 220, 230, 0};
  for (int k = 16; k <= 24; ++k) EXPECT_EQ(inventory[k], retyped[k - 16]) << k;
  // Slot 25 holds the asset total, so the liabilities lie one slot beyond their amounts: the 25
  // typed for Mortgages is in slot 26.
  for (int k = 26; k <= 37; ++k) EXPECT_EQ(inventory[k], float(k - 1)) << k;
  // Items 1 to 15 add up to 120 and the retyped ones to 1390, so the first amounts of screen 3
  // must leave no trace. The liabilities 25 to 36 give 12 * 30.5 = 366.
  EXPECT_EQ(inventory[25], 120.0f + 1390.0f);
  EXPECT_EQ(inventory[38], 366.0f);
  EXPECT_EQ(state.currentNetWorthFile, 0);
}

TEST(EnterNetWorth, ItemOneResetsEveryGrowthFactorAndLeavesUnusedValues) {
  orbek::OrbekState state;
  auto& inventory = state.netWorthInventory;
  // 1.3 marks a factor as not yet reset. The unused slots get a different value apiece, so that an
  // overwritten one shows up.
  for (int k = 41; k <= 77; ++k) inventory[k] = 1.3f;
  for (int k : {0, 39, 40, 78, 79, 80}) inventory[k] = float(k) + 0.5f;

  // These keys end at the prompt of item 1, before its answer: leaving the start screen must not
  // reset the factors yet.
  ConsoleAfterMenu beforeItemOne(" ");
  runUntilOutOfKeys(beforeItemOne, state, orbek::enterNetWorth);
  EXPECT_EQ(inventory[41], 1.3f);

  ConsoleAfterMenu afterItemOne(" 5\r");
  runUntilOutOfKeys(afterItemOne, state, orbek::enterNetWorth);
  for (int k = 41; k <= 77; ++k) EXPECT_EQ(inventory[k], 1.0f) << k;

  // The marks are set again because the run before has reset them. Item 1 is answered twice here,
  // and Enter alone after the "n" stores 0 over the 5.
  for (int k = 41; k <= 77; ++k) inventory[k] = 1.3f;
  ConsoleAfterMenu redoScreenOne(" 5\r" + enters(6) + "n\r" + enters(7));
  runUntilOutOfKeys(redoScreenOne, state, orbek::enterNetWorth);
  EXPECT_EQ(inventory[1], 0.0f);
  for (int k = 41; k <= 77; ++k) EXPECT_EQ(inventory[k], 1.0f) << k;
  for (int k : {0, 39, 40, 78, 79, 80}) EXPECT_EQ(inventory[k], float(k) + 0.5f) << k;
}

TEST(FormTotals, RunningSumsRoundToSinglePrecisionInIndexOrder) {
  // Amounts of items 1, 2, ... and 26, 27, ... in that order.
  struct Case {
    const char* name;
    std::vector<float> assets, liabilities;
    float totalAssets, totalLiabilities;
  };
  // This fills the 24 asset slots. The exact sum is 16777239, and above 2^24 single-precision
  // values lie 2 apart, so the tie goes to the even neighbour 16777240.
  std::vector<float> onesThenLarge(23, 1.0f);
  onesThenLarge.push_back(16777216.0f);
  // With the large amount first, 16777216 + 1 rounds back to 16777216 at each step and the ones
  // are lost. Adding the ones first would give 16777220.
  const Case cases[] = {
      {"large first", {16777216.0f, 1, 1, 1}, {0.5f}, 16777216.0f, 0.5f},
      // 23 + 16777216 lies halfway between two single-precision values.
      {"large last", onesThenLarge, {}, 16777240.0f, 0},
      {"tenths", {}, std::vector<float>(12, 0.1f), 0, 1.2000002f},
      {"signs", {-2.5f, 0, 0, 0, 1000.25f}, {-7, 7}, 997.75f, 0},
  };
  for (const Case& c : cases) {
    orbek::NetWorthInventory inventory{};
    // These slots belong to neither sum; a total that took one of them in would be off by 99.
    inventory[0] = inventory[39] = inventory[41] = 99;
    for (std::size_t i = 0; i < c.assets.size(); ++i) inventory[1 + i] = c.assets[i];
    for (std::size_t i = 0; i < c.liabilities.size(); ++i) inventory[26 + i] = c.liabilities[i];
    orbek::formTotals(inventory);
    EXPECT_EQ(inventory[25], c.totalAssets) << c.name;
    EXPECT_EQ(inventory[38], c.totalLiabilities) << c.name;
  }
}

TEST(SaveNetWorthFile, OtherAnswersShowTheQuestionScreenAgain) {
  InScratchFolder folder;
  ConsoleAfterMenu c("yes\r");
  orbek::OrbekState state;
  runUntilOutOfKeys(c, state, orbek::saveNetWorthFile);
  const std::string question = "DO YOU WANT TO SAVE THIS 'NET WORTH' FILE ON DISK (y/n) ? ";
  EXPECT_EQ(c.screen.rowText(3), padded(std::string(7, ' ') + question));
  EXPECT_EQ(c.screen.rowText(4), std::string(80, ' '));
  EXPECT_EQ(c.textAt(6, 10, "THIS WILL REPLACE ONE OF YOUR CURRENT FILES."),
            "THIS WILL REPLACE ONE OF YOUR CURRENT FILES.");
  EXPECT_EQ(c.screen.row(), 3);
  // The question starts in column 8, and the cursor stands just behind it with the rejected answer
  // gone from the row.
  EXPECT_EQ(c.screen.column(), 8 + int(question.size()));
}

TEST(SaveNetWorthFile, NoSavesNothing) {
  InScratchFolder folder;
  // Case and leading blanks do not matter. The passes share one folder, so a file written in any
  // of them would be found.
  for (const char* no : {"n\r", "N\r", "  n\r"}) {
    ConsoleAfterMenu c(no);
    orbek::OrbekState state;
    EXPECT_EQ(orbek::saveNetWorthFile(c.console, state), orbek::Step::StartProjection);
    EXPECT_EQ(state.currentNetWorthFile, 0);
    EXPECT_FALSE(std::filesystem::exists("ONE"));
    EXPECT_FALSE(std::filesystem::exists("TWO"));
  }
}

TEST(SaveNetWorthFile, FileChoiceIsAskedAgainUntilOneOrTwo) {
  InScratchFolder folder;
  ConsoleAfterMenu c("y\r3\r");
  orbek::OrbekState state;
  runUntilOutOfKeys(c, state, orbek::saveNetWorthFile);
  const std::string choice = "SAVE AS FILE NUMBER 1 or 2 ?  (1 / 2) ? ";
  // The rejected 3 stays on the row and the cursor returns to its column, so the next answer is
  // typed over it.
  EXPECT_EQ(c.screen.rowText(8), padded(std::string(7, ' ') + choice + "3"));
  EXPECT_EQ(c.textAt(10, 10, "(1)  Your Standard NW File"), "(1)  Your Standard NW File");
  EXPECT_EQ(c.textAt(11, 1, "         (2)  Alternate NW File"), "         (2)  Alternate NW File");
  EXPECT_EQ(c.screen.row(), 8);
  EXPECT_EQ(c.screen.column(), 8 + int(choice.size()));
  EXPECT_EQ(c.screen.rowText(14), std::string(80, ' '));
}

TEST(SaveNetWorthFile, WritesAllValuesToTheChosenFileOnly) {
  InScratchFolder folder;
  folder.write("ONE", "old\r\n");
  ConsoleAfterMenu c("Y\r3\r2\r");
  orbek::OrbekState state;
  // The slots chosen run from 0 to 80. The file text has no zero before the point: 0.95 is written
  // as .95 and -0.5 as -.5.
  state.netWorthInventory[0] = 7;
  state.netWorthInventory[1] = 125000;
  state.netWorthInventory[41] = 1.05f;
  state.netWorthInventory[66] = 0.95f;
  state.netWorthInventory[80] = -0.5f;
  EXPECT_EQ(orbek::saveNetWorthFile(c.console, state), orbek::Step::StartProjection);
  EXPECT_EQ(c.textAt(14, 10, "SAVING 'NET WORTH' DATA ON DISK"), "SAVING 'NET WORTH' DATA ON DISK");
  EXPECT_EQ(state.currentNetWorthFile, 2);
  EXPECT_EQ(folder.read("TWO"),
            netWorthFileText({{0, "7"}, {1, "125000"}, {41, "1.05"}, {66, ".95"}, {80, "-.5"}}));
  EXPECT_EQ(folder.read("ONE"), "old\r\n");
}

TEST(SaveNetWorthFile, EntryKeepsTheUnusedValuesOfAReadFile) {
  InScratchFolder folder;
  orbek::OrbekState state;
  for (int k : {0, 39, 40, 78, 79, 80}) state.netWorthInventory[k] = float(k) + 0.25f;
  // Answering item 1 sets slots 41 to 77 to 1 on the way, while the slots filled above must reach
  // the file unchanged.
  ConsoleAfterMenu c(" " + acceptEmptyScreens(5) + "y\r1\r");
  EXPECT_EQ(orbek::enterNetWorth(c.console, state), orbek::Step::SaveNetWorthFile);
  EXPECT_EQ(orbek::saveNetWorthFile(c.console, state), orbek::Step::StartProjection);
  EXPECT_EQ(
      folder.read("ONE"),
      netWorthFileText(
          {{0, ".25"}, {39, "39.25"}, {40, "40.25"}, {78, "78.25"}, {79, "79.25"}, {80, "80.25"}},
          true));
  EXPECT_EQ(state.currentNetWorthFile, 1);
}

}  // namespace
