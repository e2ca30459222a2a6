/*
 * Runs ORBEK with scripted keys in a scratch folder and checks its exit status, its screen and the
 * files ONE and TWO it leaves. A run's keys are one string, so a missing or extra Enter shifts the
 * answers after it to the wrong questions. A net worth file has 81 lines, 0 to 80: 1 to 24 hold
 * the assets, 25 their total, 26 to 37 the liabilities, 38 their total, and the growth factor of
 * an item stands 40 lines after its amount. Runs whose keys end at an open question are expected
 * to give status 2, those ending in a failure report 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/harness.hpp"
#include "tests/support/file_lines.hpp"
#include "tests/support/net_worth_file.hpp"

namespace {

using test_support::fileLines;
using test_support::netWorthFileValues;
using test_support::runProgram;
using test_support::ScratchFolder;

const std::string kOrbek = ORBEK_PATH;

// Past the title screen, menu key 1 and the start screen of the inventory.
const std::string kStartEntry = " 1 ";
// Past the title screen to the file question of menu key 2.
const std::string kStartRead = " 2";
// The first three screens take the 24 assets (7 + 8 + 9), the last two the 12 liabilities (7 + 5):
// 36 items in all. The scripts that spell out their Enters rely on the same counts.
constexpr int kItemsPerScreen[] = {7, 8, 9, 7, 5};

std::string enters(int count) {
  return std::string(count, '\r');
}

// The five screens with Enter alone on every item, each accepted.
std::string emptyScreens() {
  std::string keys;
  // The extra Enter accepts the screen, so 7 items take 8 Enters and the five screens together 41.
  for (int items : kItemsPerScreen) keys += enters(items + 1);
  return keys;
}

// The five screens with the amounts given, item by item, each screen accepted.
std::string typedScreens(const std::vector<std::string>& amounts) {
  std::string keys;
  std::size_t next = 0;
  for (int items : kItemsPerScreen) {
    // An empty amount sends Enter alone. With fewer than 36 amounts at() throws, so the test fails
    // instead of running on a script that is too short; amounts past the 36th are ignored.
    for (int i = 0; i < items; ++i) keys += amounts.at(next++) + "\r";
    keys += "\r";
  }
  return keys;
}

TEST(OrbekNetWorth, EnterAloneOnEveryItemSavedAsOne) {
  ScratchFolder folder;
  const test_support::Run run = runProgram(kOrbek, folder, kStartEntry + emptyScreens() + "y\r1\r");
  EXPECT_EQ(run.status, 2);
  std::vector<std::string> lines(41, "0");
  lines.insert(lines.end(), 37, "1");
  lines.insert(lines.end(), 3, "0");
  EXPECT_EQ(folder.read("ONE"), fileLines(lines));
  EXPECT_FALSE(folder.exists("TWO"));
  // No temporary file of the save is left behind.
  EXPECT_EQ(folder.names(), std::set<std::string>{"ONE"});
  // The save leads on to the projections, and the run ends at their first question because the
  // keys stop there.
  EXPECT_EQ(run.textAt(2, 5, "Current Net Worth and 10-Year Projections"),
            "Current Net Worth and 10-Year Projections");
  EXPECT_EQ(run.textAt(6, 1, "      Current Year (Date) ? "), "      Current Year (Date) ? ");
}

TEST(OrbekNetWorth, RedoOnScreenThreeKeepsScreensOneAndTwo) {
  ScratchFolder folder;
  std::string keys = kStartEntry;
  keys += "100\r200\r300\r400\r500\r600\r700\r\r";
  keys += "800\r900\r1000\r1100\r1200\r1300\r1400\r1500\r\r";
  keys += "1\r2\r3\r4\r5\r6\r7\r8\r9\rn\r";
  keys += "250000\r\r15000.5\r22000\r\r3500\r\r\r-75\r\r";
  keys += "180000\r\r\r\r1200\r\r\r\r";
  keys += "3200\r\r\r\r\r\r";
  const test_support::Run run = runProgram(kOrbek, folder, keys + "y\r1\r");
  EXPECT_EQ(run.status, 2);
  std::vector<std::string> lines = netWorthFileValues(
      {{1, "100"},       {2, "200"},      {3, "300"},    {4, "400"},   {5, "500"},
       {6, "600"},       {7, "700"},      {8, "800"},    {9, "900"},   {10, "1000"},
       {11, "1100"},     {12, "1200"},    {13, "1300"},  {14, "1400"}, {15, "1500"},
       {16, "250000"},   {18, "15000.5"}, {19, "22000"}, {21, "3500"}, {24, "-75"},
       {25, "302425.5"}, {26, "180000"},  {30, "1200"},  {33, "3200"}, {38, "184400"}});
  for (int k = 41; k <= 77; ++k) lines[k] = "1";
  EXPECT_EQ(folder.read("ONE"), fileLines(lines));
}

TEST(OrbekNetWorth, SavingAsTwoLeavesOneUntouchedAndGrowthFactorsFollow) {
  ScratchFolder folder;
  // Not a valid net worth file, yet it must come back byte for byte, since the save goes to TWO.
  const std::string one = "our own file\r\nnot a number\r\n";
  folder.write("ONE", one);
  std::vector<std::string> amounts(36, "");
  amounts[0] = "4000";
  amounts[25] = "950";
  std::string keys = kStartEntry + typedScreens(amounts) + "y\r2\r";
  // The first factor changed, the rest kept, the factors saved.
  keys += "1994\rThe Smiths\ry\r1.07\r" + enters(35) + "y\r";
  runProgram(kOrbek, folder, keys);
  EXPECT_EQ(folder.read("ONE"), one);
  std::vector<std::string> lines =
      netWorthFileValues({{1, "4000"}, {25, "4000"}, {27, "950"}, {38, "950"}});
  for (int k = 41; k <= 77; ++k) lines[k] = "1";
  // The typed 1.07 replaces the first of the 36 factors, and the 35 Enters after it keep the
  // others.
  lines[41] = "1.07";
  EXPECT_EQ(folder.read("TWO"), fileLines(lines));
}

TEST(OrbekNetWorth, ReadFileKeepsItsUnusedValuesThroughAGrowthFactorSave) {
  ScratchFolder folder;
  std::vector<std::string> lines = netWorthFileValues({{0, "17"},
                                                       {1, "12500"},
                                                       {25, "12500"},
                                                       {26, "-.5"},
                                                       {38, "-.5"},
                                                       {39, "3.25"},
                                                       {40, "-40"},
                                                       {41, "1.05"},
                                                       {65, "65"},
                                                       {66, ".95"},
                                                       {78, "1.234568E+07"},
                                                       {79, "7.5E-08"},
                                                       {80, "80"}});
  for (int k : {42, 43, 50, 77}) lines[k] = "1";
  folder.write("TWO", fileLines(lines));
  const std::string keys =
      kStartRead + "2\r1994\rThe Smiths\ry\r" + enters(8) + "1.1\r" + enters(27) + "y\r";
  runProgram(kOrbek, folder, keys);
  lines[49] = "1.1";
  EXPECT_EQ(folder.read("TWO"), fileLines(lines));
  EXPECT_FALSE(folder.exists("ONE"));
}

TEST(OrbekNetWorth, LaterEntryKeepsTheUnusedValuesOfAReadFile) {
  ScratchFolder folder;
  std::vector<std::string> read = netWorthFileValues({{0, "17"},
                                                      {1, "500"},
                                                      {25, "500"},
                                                      {39, "3.25"},
                                                      {40, "-40"},
                                                      {78, "78"},
                                                      {79, ".5"},
                                                      {80, "-8"}});
  for (int k = 41; k <= 77; ++k) read[k] = "1.1";
  folder.write("TWO", fileLines(read));
  // File 2 read and reported (three pauses, no printer), then a new inventory saved as 1.
  const std::string keys =
      kStartRead + "2\r1994\rThe Smiths\rn\r   n\r" + "1 " + emptyScreens() + "y\r1\r";
  runProgram(kOrbek, folder, keys);
  std::vector<std::string> saved = netWorthFileValues(
      {{0, "17"}, {39, "3.25"}, {40, "-40"}, {78, "78"}, {79, ".5"}, {80, "-8"}});
  for (int k = 41; k <= 77; ++k) saved[k] = "1";
  EXPECT_EQ(folder.read("ONE"), fileLines(saved));
  EXPECT_EQ(folder.read("TWO"), fileLines(read));
}

// The refused 3 stays visible after the question, the message follows on the next row and the
// choices are listed below. A wrong number is no failure: the program goes on waiting, hence
// status 2.
TEST(OrbekNetWorth, BadFileChoiceGetsReenterAndTheQuestionAgain) {
  ScratchFolder folder;
  const test_support::Run run = runProgram(kOrbek, folder, kStartRead + "3\r");
  EXPECT_EQ(run.status, 2);
  const std::string question = "PRINT 'NET WORTH' FILE NUMBER 1 or 2  ? 3";
  EXPECT_EQ(run.textAt(3, 8, question), question);
  EXPECT_EQ(run.textAt(4, 1, "  ??Reenter "), "  ??Reenter ");
  EXPECT_EQ(run.textAt(6, 10, "(1)  Your Standard NW File"), "(1)  Your Standard NW File");
  EXPECT_EQ(run.textAt(7, 10, "(2)  Alternate NW File"), "(2)  Alternate NW File");
}

// Eighty lines are one short of the 81 that a file needs, so the read fails at the last one. Both
// reports name the function in which the error arose.
TEST(OrbekNetWorth, MissingOrShortFileEndsWithTheFailureReport) {
  struct Case {
    const char* name;
    std::string two;  // the content of "TWO"; empty: no file
    std::string message;
  } const cases[] = {
      {"missing", "", "File not found in chooseNetWorthFile"},
      {"short", fileLines(std::vector<std::string>(80, "1")),
       "Input past end of file in chooseNetWorthFile"},
  };
  for (const Case& test : cases) {
    ScratchFolder folder;
    if (!test.two.empty()) folder.write("TWO", test.two);
    const test_support::Run run = runProgram(kOrbek, folder, kStartRead + "2\r");
    EXPECT_EQ(run.status, 1) << test.name;
    EXPECT_NE(run.dump.find(test.message), std::string::npos) << test.name << "\n" << run.dump;
    EXPECT_NE(run.dump.find("Hit any key to return to system"), std::string::npos) << test.name;
  }
}

TEST(OrbekNetWorth, FailingSaveEndsWithTheReportAndLeavesNoTemporaryFile) {
  ScratchFolder folder;
  // A directory cannot be overwritten as a file, whatever rights the test runs with, so the save
  // to ONE has to fail. Afterwards the directory must be the only name in the folder.
  std::filesystem::create_directory(folder.path() / "ONE");
  const test_support::Run run = runProgram(kOrbek, folder, kStartEntry + emptyScreens() + "y\r1\r");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.dump.find("Path/File access error in saveNetWorthFile"), std::string::npos)
      << run.dump;
  EXPECT_EQ(folder.names(), std::set<std::string>{"ONE"});
}

// Each amount fits single precision, whose limit is about 3.4e38, but two of them add up to 6e38
// in size. The negative pair shows that the limit holds on both sides of zero.
TEST(OrbekNetWorth, TotalBeyondSinglePrecisionEndsTheEntryWithOverflow) {
  struct Case {
    const char* name;
    // The liabilities start at 24, after the assets 0 to 23.
    std::size_t first;  // the item (from 0, in entry order) of the first of two large amounts
    const char* amount;
  } const cases[] = {{"assets", 0, "3e38"}, {"liabilities", 24, "-3e38"}};
  for (const Case& test : cases) {
    ScratchFolder folder;
    std::vector<std::string> amounts(36, "");
    amounts[test.first] = amounts[test.first + 1] = test.amount;
    const test_support::Run run =
        runProgram(kOrbek, folder, kStartEntry + typedScreens(amounts) + "n\r");
    EXPECT_EQ(run.status, 1) << test.name;
    EXPECT_NE(run.dump.find("Overflow in enterNetWorth"), std::string::npos) << test.name << "\n"
                                                                             << run.dump;
    EXPECT_EQ(run.dump.find("THIS WILL REPLACE"), std::string::npos) << test.name;
  }
}

TEST(OrbekNetWorth, ScreensOfTheRoadStandAtTheirRowsInTheirColours) {
  struct Mark {
    int row, column;
    std::string text, color;  // the colour of the text's first cell
  };
  struct Case {
    const char* name;
    // The keys stop at the screen to be checked. The start case drops the last space of
    // kStartEntry, and screen 4 gets 7 Enters instead of 8, which leaves its accept question open.
    std::string keys;
    // An edit page holds eight items of two rows each, the name on rows 3, 5 and so on to 17 and
    // the factor below it. So 24 Enters pass three pages and open the fourth at Mortgages, and
    // after 36 the fifth page holds four items, the last on row 9.
    std::vector<Mark> marks;
  } const cases[] = {
      {"start",
       kStartEntry.substr(0, 2),
       {{10, 10, "PRESS SPACE BAR TO START 'NET WORTH INVENTORY'", "07"}, {1, 1, " ", "71"}}},
      {"screen 4",
       kStartEntry + enters(8) + enters(9) + enters(10) + enters(7),
       {{2, 6, "LIABILITIES", "71"},
        {5, 1, "        Mortgages:                    ? ", "71"},
        {17, 1, "        Income Tax Liabilities:       ? ", "71"},
        {20, 1, "     ARE ABOVE DATA CORRECT (RETURN/N)?", "71"},
        {21, 1, "      PRESS RETURN KEY TO ACCEPT ? ", "71"}}},
      {"save dialog",
       kStartEntry + emptyScreens() + "y\r0\r",
       {{3, 8, "DO YOU WANT TO SAVE THIS 'NET WORTH' FILE ON DISK (y/n) ? y", "71"},
        {6, 10, "THIS WILL REPLACE ONE OF YOUR CURRENT FILES.", "71"},
        {8, 8, "SAVE AS FILE NUMBER 1 or 2 ?  (1 / 2) ? 0", "71"},
        {10, 10, "(1)  Your Standard NW File", "71"},
        {11, 10, "(2)  Alternate NW File", "71"}}},
      {"first edit page",
       kStartEntry + emptyScreens() + "n\r1994\rThe Smiths\ry\r",
       {{1, 1, "     Enter New Value or Press Return to Accept", "70"},
        {2, 1, " ", "71"},
        {3, 6, "Savings Accounts", "70"},
        {4, 28, "G.F.= 1.00", "70"},
        {18, 28, "G.F.= 1.00", "70"}}},
      {"fourth edit page",
       kStartEntry + emptyScreens() + "n\r1994\rThe Smiths\ry\r" + enters(24),
       {{2, 1, " ", "20"},
        {3, 6, "Mortgages", "70"},
        {17, 6, "Property Taxes", "70"},
        {18, 28, "G.F.= 1.00", "70"}}},
      {"save question",
       kStartEntry + emptyScreens() + "n\r1994\rThe Smiths\ry\r" + enters(36),
       {{9, 6, "Other Liabilities", "70"},
        {12, 1, "      Do you want to save the new G.F.'s (y/n)? ? ", "20"}}},
  };
  for (const Case& test : cases) {
    ScratchFolder folder;
    const test_support::Run run = runProgram(kOrbek, folder, test.keys);
    EXPECT_EQ(run.status, 2) << test.name;
    for (const Mark& mark : test.marks) {
      EXPECT_EQ(run.textAt(mark.row, mark.column, mark.text), mark.text) << test.name;
      EXPECT_EQ(run.colorAt(mark.row, mark.column), mark.color) << test.name << " " << mark.text;
    }
  }
}

}  // namespace
