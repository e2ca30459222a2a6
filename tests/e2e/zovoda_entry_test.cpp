/*
 * Types key strings into the ZOVODA program and compares the screen it stops on, and the RP file
 * in a scratch folder, with what data entry must leave there. The strings are joined from page
 * constants in the order of the program's questions, so an answer added or dropped shifts those
 * after it. Tests of a first entry start in an empty folder; the others write RP beforehand and
 * recall it on the way to the menu. The married household's key constants and kMarriedFile
 * describe the same answers and have to change together.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/e2e/harness.hpp"
#include "tests/support/file_lines.hpp"

namespace {

using test_support::fileLines;
using test_support::runProgram;
using test_support::ScratchFolder;

const std::string kZovoda = ZOVODA_PATH;
// Parentheses pick the count and character constructor, giving one character of code 27. Braces
// would give two characters, codes 1 and 27.
const std::string kEscape(1, 27);

// Title, notice and "n" to the file question: the first entry.
const std::string kFirstEntry = " cn\r";
// Title, notice, "RP" recalled, the data report's name, date and printer question and a span of
// 25 years: the menu.
const std::string kToMenu = " cy\rAnn\r1 May 2026\rn\r25\r";

// A married household of 1995: you at 65, your spouse 62, each with the maximum benefit.
const std::string kMarriedFirstPage = "1995\r65\ry\r62\r4\rm\r\r";
// Own benefit yes, the maximum, from age 63; the last, empty Return accepts the page. The 63
// becomes the start code 3 in kMarriedFile, next to the 5 for the user's 65.
const std::string kMarriedSpousePage = "y\rm\r63\r\r";
// Monthly amounts, principal amounts; the rates; the pension and real estate answers.
const std::string kMarriedRest =
    "1000\r500\r200\r100000\r50000\r25000\r\r"
    "i\r6\r3\r\r"
    "y\ri\rh\r\r";
// 1098 = floor(1.00002 x 1025 x 1.035^2 + 0.1) and 951 = floor(0.86671 x 1098.0056 + 0.1).
const std::vector<std::string> kMarriedFile = {
    "0",   "1",   "1995",   "65",    "62",    "2", "5",   "3",   "1098", "951", "1000",
    "500", "200", "100000", "50000", "25000", "4", ".07", ".06", ".03",  "2",   "1",
    "2",   "0",   "0",      "0",     "0",     "0", "0",   "0",   "0"};

TEST(ZovodaEntry, FirstEntryOfAMarriedHouseholdSavedToRp) {
  ScratchFolder folder;
  const test_support::Run run = runProgram(
      kZovoda, folder, kFirstEntry + kMarriedFirstPage + kMarriedSpousePage + kMarriedRest + "y\r");
  // The keys stop at a question and do not quit the program, which gives status 2, not 0.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(folder.read("RP"), fileLines(kMarriedFile));
  // Comparing the whole set of names also catches a stray file left beside RP.
  EXPECT_EQ(folder.names(), std::set<std::string>{"RP"});
  // The data report follows.
  EXPECT_EQ(run.textAt(3, 3, "Your Name: ? "), "Your Name: ? ");
}

// At 64 the start age is asked, so 62 comes before the benefit answers, and a single household has
// no spouse page. The x chooses an amount other than the maximum.
TEST(ZovodaEntry, FirstEntryOfASingleHouseholdSavedToRp) {
  ScratchFolder folder;
  const std::string keys = kFirstEntry + "1993\r64\rn\r3\r62\rx\r850.5\r\r" +
                           "0\r0\r300\r40000\r30000\r20000\r\r" +  // no real estate income
                           "\r7.5\rabc\r2.5\r\r" +  // the empty answer is asked again
                           "n\r\r" + "y\r";
  const test_support::Run run = runProgram(kZovoda, folder, keys);
  EXPECT_EQ(run.status, 2);
  // The typed 850.5 is stored twice: cut to 850 among the benefits and in full as the 25th value.
  // Rates go from percent to fractions, 7.5 to .075, and abc counts as 0, while the inflation rate
  // stays 3 as typed. The spouse's age and start code are 0.
  EXPECT_EQ(folder.read("RP"),
            fileLines({"0", "1",   "1993",  "64",    "0",     "1", "2",    "0", "850",  "0", "0",
                       "0", "300", "40000", "30000", "20000", "3", ".075", "0", ".025", "0", "0",
                       "0", "0",   "850.5", "0",     "0",     "0", "0",    "0", "0"}));
}

// Entering the same answers over a recalled record must not let old values leak into the new one.
// As the file looks the same before and after, the data report's first question is what shows that
// the entry ran through to the save.
TEST(ZovodaEntry, RecalledFileEnteredAgainUnchangedIsWrittenTheSame) {
  ScratchFolder folder;
  folder.write("RP", fileLines(kMarriedFile));
  // Key N: the first page and the spouse page, the space bar at the press-escape screen, then
  // the other pages.
  const test_support::Run run = runProgram(
      kZovoda, folder,
      kToMenu + "N" + kMarriedFirstPage + kMarriedSpousePage + " " + kMarriedRest + "Y\r");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(folder.read("RP"), fileLines(kMarriedFile));
  EXPECT_EQ(run.textAt(3, 3, "Your Name: ? "), "Your Name: ? ");
}

// Each upper limit is tried from both sides: 2101, 111 and 121 are refused, 2100, 110 and 120
// pass.
TEST(ZovodaEntry, RangeChecksAndTheMarriedQuestion) {
  ScratchFolder folder;
  const test_support::Run run =
      runProgram(kZovoda, folder, kFirstEntry + "2101\r2100\r9\r111\r110\ryes\ry\r121\r120\r");
  EXPECT_EQ(run.status, 2);
  test_support::expectTexts(run, {{2, 1, " Zovodament Year (Date) = ? 2101 "},
                                  {3, 1, "  ??Reenter "},
                                  {4, 1, " Zovodament Year (Date) = ? 2100 "},
                                  {5, 1, std::string(80, ' ')},
                                  {6, 1, " Age at Zovodament = ? 9 "},
                                  {7, 1, "  ??Reenter "},
                                  {9, 1, " Age at Zovodament = ? 111 "},
                                  {10, 1, "  ??Reenter "},
                                  {12, 1, " Age at Zovodament = ? 110 "},
                                  {14, 1, " Married? (y/n) ? yes "},
                                  {15, 1, " Married? (y/n) ? y "},
                                  {17, 1, " Age of Spouse at Your Zovodament = ? 121 "},
                                  {18, 1, "  ??Reenter "},
                                  {20, 1, " Age of Spouse at Your Zovodament = ? 120 "},
                                  {22, 1, " Expected Inflation Rate(%) = ? "}});
}

// The case 64.5 shows that the limit is 64 itself and not anything below 65: that age already
// skips the start question. Row 10 is the first question after the inflation rate in all three
// cases.
TEST(ZovodaEntry, StartAgeAskedOnlyUpTo64) {
  struct Case {
    std::string age;
    std::string rowTen;
  };
  const Case cases[] = {
      {"64", " Social Security to Start at Age 62, 63, 64, 65 ? "},
      {"64.5", " Expected Monthly Social Security Income (Max or Other?) (m/x) ? "},
      {"65", " Expected Monthly Social Security Income (Max or Other?) (m/x) ? "},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    const test_support::Run run =
        runProgram(kZovoda, folder, kFirstEntry + "1993\r" + c.age + "\rn\r4\r");
    EXPECT_EQ(run.status, 2) << c.age;
    EXPECT_EQ(run.textAt(10, 1, c.rowTen), c.rowTen) << c.age;
  }
}

// Escape comes in place of the empty Return that accepts the page. The year 2000 and the 3 %
// already typed take effect in the strategy table, but the benefits stay as recalled from RP.
TEST(ZovodaEntry, EscapeOnTheFirstPageKeepsTheOldRoundedBenefits) {
  ScratchFolder folder;
  folder.write("RP", fileLines(kMarriedFile));
  // A new zovodament year whose maximum benefit is not accepted.
  const std::string leftPage = kToMenu + "n2000\r65\ry\r62\r3\rm\r" + kEscape;
  test_support::Run run = runProgram(kZovoda, folder, leftPage);
  EXPECT_EQ(run.status, 2);
  test_support::expectTexts(
      run, {{3, 10, "This data file is incomplete."}, {20, 24, "PRESS SPACE BAR TO CONTINUE"}});
  EXPECT_EQ(folder.read("RP"), fileLines(kMarriedFile));

  // The basic strategy over the new year still pays the stored 1098 and, from the spouse's 63
  // on, the stored 951: 2110 = floor(1.03 x (1098 + 951)).
  run = runProgram(kZovoda, folder, leftPage + " 2\rb");
  EXPECT_EQ(run.status, 2);
  // Rows count from 1, so 0 can stand for a year that was not found.
  std::size_t first = 0;
  for (std::size_t row = 1; row < run.rows.size(); ++row) {
    if (run.rows[row].starts_with("    2000 ")) first = row;
  }
  ASSERT_NE(first, 0u) << run.dump;
  // The spouse is 62 in 2000 and starts at 63, so the first year pays the user's benefit alone.
  EXPECT_EQ(run.at(int(first), 21, 6), " 1098 ");
  EXPECT_EQ(run.at(int(first) + 1, 1, 8), "    2001");
  EXPECT_EQ(run.at(int(first) + 1, 21, 6), " 2110 ");
}

TEST(ZovodaEntry, KeyNShowsThePressEscapeScreenAndEscapeAsksTheTimeSpan) {
  ScratchFolder folder;
  folder.write("RP", fileLines(kMarriedFile));
  const std::string keys = kToMenu + "N" + kMarriedFirstPage + kMarriedSpousePage;
  test_support::Run run = runProgram(kZovoda, folder, keys);
  EXPECT_EQ(run.status, 2);
  test_support::expectTexts(run, {{10, 6, "PRESS SPACE BAR TO CONTINUE"},
                                  {11, 1, std::string(80, ' ')},
                                  {12, 1, "      PRESS ESC IF NO FURTHER CHANGES REQUIRED"}});
  expectColors(run, {{10, 6, "71"}});

  // The x is ignored; only then does Escape leave for the time span, without saving the pages
  // already typed.
  run = runProgram(kZovoda, folder, keys + "x" + kEscape);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.textAt(3, 3, "Time Span of Study (Number of Years) ? "),
            "Time Span of Study (Number of Years) ? ");
  EXPECT_EQ(folder.read("RP"), fileLines(kMarriedFile));
}

TEST(ZovodaEntry, UpdateOfSocialSecurityThenTheFirstPageThenTheMenu) {
  ScratchFolder folder;
  folder.write("RP", fileLines(kMarriedFile));
  // Each of the three runs starts the program afresh with longer keys to look at a later screen.
  // That works because the update leaves RP as it was.
  test_support::Run run = runProgram(kZovoda, folder, kToMenu + "u1100\r1994\r");
  EXPECT_EQ(run.status, 2);
  test_support::expectTexts(run, {{10, 1, "  Enter 1025 or ? ? 1100"},
                                  {12, 1, "  Normalized to Year (Date) ? 1994"},
                                  {20, 1, "          PRESS SPACE BAR TO CONTINUE"}});

  run = runProgram(kZovoda, folder, kToMenu + "u1100\r1994\r " + kMarriedFirstPage);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.textAt(3, 1, "               to Own Social Security (y/n) ? "),
            "               to Own Social Security (y/n) ? ");

  run = runProgram(kZovoda, folder, kToMenu + "u1100\r1994\r " + kMarriedFirstPage + "n\r65\r\r");
  EXPECT_EQ(run.status, 2);
  test_support::expectTexts(run, {{2, 20, "ZOVODAMENT PLANNER MENU"}, {23, 24, "MAKE SELECTION"}});
  // The update does not save.
  EXPECT_EQ(folder.read("RP"), fileLines(kMarriedFile));
}

// The answer maybe is neither yes nor no and leaves the save question open, so Escape is still
// typed there. The folder starts empty, so any save would show as a new RP.
TEST(ZovodaEntry, EscapeToTheSaveQuestionReturnsToTheMenuUnsaved) {
  ScratchFolder folder;
  const test_support::Run run = runProgram(
      kZovoda, folder,
      kFirstEntry + kMarriedFirstPage + kMarriedSpousePage + kMarriedRest + "maybe\r" + kEscape);
  EXPECT_EQ(run.status, 2);
  test_support::expectTexts(run, {{2, 20, "ZOVODAMENT PLANNER MENU"}, {23, 24, "MAKE SELECTION"}});
  EXPECT_FALSE(folder.exists("RP"));
}

}  // namespace
