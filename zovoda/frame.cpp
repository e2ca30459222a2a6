/*
 * Draws the program's text screens and turns the answers typed there into the next step to run.
 * Each screen routine clears the screen, prints, waits for input and returns a Step; none calls
 * the next screen itself, so the order of the program lies in the returned values. From the title
 * the path goes through the notice and the file question to either the recalled data or the entry
 * of new data. The menu looks its keys up in one table, and the information pages lead back to it.
 * ZovodaState carries what later steps need, such as the entry mode and the time span.
 */
#include "zovoda/frame.hpp"

#include <array>

#include "console/line_entry.hpp"
#include "console/step_table.hpp"
#include "zovoda/record_file.hpp"

namespace zovoda {

namespace {

using console::Console;

// Foreground comes first and background second, the order in which setColor is given them below.
constexpr console::Color kWorking{7, 1};
constexpr console::Color kReverse{0, 7};
// The warning leaves green on black in force for the screens after it.
constexpr console::Color kWarning{2, 0};
constexpr const char* kSpaceBar = "PRESS SPACE BAR TO CONTINUE";

// The colours in force before the call are not saved: it ends on kWorking whatever they were, so a
// caller that uses another pair must set it again afterwards.
void printReversedAt(Console& console, int row, int column, std::string_view text) {
  console.screen.setColor(kReverse.foreground, kReverse.background);
  console.screen.printLineAt(row, column, text);
  console.screen.setColor(kWorking.foreground, kWorking.background);
}

// One menu row. The characters in keys all stand for the same choice, which is how both cases of a
// letter share an entry.
struct MenuKeys {
  std::string_view keys;
  MenuChoice choice;
};

// The size is written out and must follow the rows: a row too many does not compile, while a row
// too few leaves a value-initialized entry with empty keys at the end. Only N carries an entry
// mode; nullopt in the other rows means that the current mode stays.
constexpr std::array<MenuKeys, 12> kMenuKeys{{
    {"1", {Step::ZovodaProgramInformation, std::nullopt}},
    {"Bb", {Step::BasicStrategy, std::nullopt}},
    {"Rr", {Step::ReducePayout, std::nullopt}},
    {"Pp", {Step::ConstantPayout, std::nullopt}},
    {"Tt", {Step::AfterTaxes, std::nullopt}},
    {"Cc", {Step::ConstantDollars, std::nullopt}},
    {"Aa", {Step::ChangeInAssets, std::nullopt}},
    {"Ii", {Step::ChangeInflationRate, std::nullopt}},
    {"Ss", {Step::AskTimeSpan, std::nullopt}},
    {"Nn", {Step::EnterZovodamentBasics, kNewInputData}},
    {"Uu", {Step::UpdateSocialSecurity, std::nullopt}},
    // "*" is not shown on the menu.
    {"Qq*", {Step::LeaveZovoda, std::nullopt}},
}};

}  // namespace

// Only looks the key up and changes no state; zovodamentMenu applies the entry mode that comes
// with the choice. The entry is returned by value, so the caller holds no pointer into the table.
std::optional<MenuChoice> zovodamentMenuChoice(std::string_view key) {
  const MenuKeys* entry = console::menuEntryOf<MenuKeys>(kMenuKeys, key);
  if (!entry) return std::nullopt;
  return entry->choice;
}

Step showZovodaTitle(Console& console, ZovodaState& state) {
  console::Screen& screen = console.screen;
  // Cleared in the console's starting colours: only the texts stand on blue.
  screen.clear();
  screen.setColor(kWorking.foreground, kWorking.background);
  screen.printLineAt(7, 25, "TALLOWAY");
  screen.printLineAt(8, 25, "    ZOVODAMENT PROGRAM    ");
  screen.printLineAt(10, 31, "FOR THE IBM PC");
  screen.printLineAt(11, 28, "The Talloway Project");
  screen.printLineAt(13, 28, "Copyright (c) 2026");
  screen.printLineAt(14, 21, "Free software under the MIT License");
  screen.printLineAt(16, 32, "Version 3.1");
  console::waitForSpaceBarReversed(console, {19, 24}, kSpaceBar, kWorking);
  // These values are set once the wait for the space bar is over, and ahead of the step that can
  // recall a file. Setting them after the recall would overwrite anything it had put in the same
  // fields.
  state.normalizationYear = kStartNormalizationYear;
  state.record.ssEnteredMonthly = 0;
  state.record.spouseSsEnteredMonthly = 0;
  state.maxBenefit = kStartMaxBenefit;
  return Step::ProgramPairNotice;
}

// Takes only C and D, in either case. Other keys are read and dropped without a redraw, so the
// notice stays up until one of the two comes.
Step showProgramPairNotice(Console& console, ZovodaState&) {
  console.screen.clear();
  console.screen.locate(3, 2);
  console.screen.printLines(
      {"TALLOWAY consists of two programs: ORBEK and ZOVODA.",
       "A program description of each of these programs and program inform-",
       "ation are found in the MENU of the ORBEK program.  To access this",
       "MENU, return to DOS and call up ORBEK (or orbek).  Otherwise, continue",
       "with the ZOVODA program."});
  printReversedAt(console, 17, 28, "PRESS C TO CONTINUE");
  printReversedAt(console, 19, 28, "PRESS D TO RETURN TO DOS");
  for (;;) {
    const std::string key = console.keyboard.waitKey();
    if (key == "C" || key == "c") return Step::AskForZovodamentFile;
    // Straight back to the system: no closing screen.
    if (key == "D" || key == "d") return Step::Done;
  }
}

// The answer is compared as a whole: one such as yes matches neither test, so the screen is
// cleared and the question is put again.
Step askForZovodamentFile(Console& console, ZovodaState& state) {
  // Set before the question, so both answers leave with kFirstEntry in force. The menu's N goes to
  // the same entry step as the answer n here, but with kNewInputData, and the mode is what tells
  // the two apart.
  state.entryMode = kFirstEntry;
  for (;;) {
    console.screen.clear();
    console.screen.locate(4, 2);
    const std::string answer =
        console::inputText(console, "Do You Have Your 'Personal Zovodament File' on Disk (y/n)? ");
    if (answer == "y" || answer == "Y") {
      // Printed before the read, which runs inside this call, so that the user sees the message
      // first.
      console.screen.printLineAt(13, 10, "Recalling the File");
      readZovodamentFile(state);
      return Step::ShowZovodamentData;
    }
    if (answer == "n" || answer == "N") return Step::EnterZovodamentBasics;
  }
}

// The menu is drawn once for each call. A key without an entry gives no choice and the loop waits
// for the next one, leaving the screen as it is.
Step zovodamentMenu(Console& console, ZovodaState& state) {
  console.screen.clear();
  console.screen.printLineAt(2, 20, "ZOVODAMENT PLANNER MENU");
  console.screen.printLines(
      {"", "", "          1  Program Information", "", "          B  Basic Strategy",
       "          R  Reduce Monthly Payout by Reinvesting",
       "                 Interest and Dividends",
       "          P  Constant  Payout at Pre-Assigned Value",
       "          T  Basic Strategy -- Income After Taxes",
       "          C  Basic Strategy (Constant Dollars)", "          A  Change in Assets",
       "          I  Change in Inflation Rate", "          S  Change Time Span",
       "          N  New Input Data", "          U  Update Social Security",
       "          Q  Return to DOS"});
  printReversedAt(console, 23, 24, "MAKE SELECTION");
  for (;;) {
    if (const auto choice = zovodamentMenuChoice(console.keyboard.waitKey())) {
      // The test comes first because most choices hold no mode and must leave the earlier one
      // alone. For N the mode becomes kNewInputData and only then is EnterZovodamentBasics
      // returned, so the entry step finds it set.
      if (choice->entryMode) state.entryMode = *choice->entryMode;
      return choice->step;
    }
  }
}

// Shows two pages in a row, each held by its own wait for the space bar, and then returns to the
// menu. The state is not used.
Step showZovodaProgramInformation(Console& console, ZovodaState&) {
  console.screen.clear();
  console.screen.printLineAt(2, 10, "  PROGRAM INFORMATION");
  // 24 lines from the heading on row 2: the last line ends scroll the heading off the screen.
  console.screen.printLines({"",
                             "",
                             "  Run BASIC STRATEGY first.  This program conserves assets but",
                             "  does not reinvest income from these assets.  Income from all",
                             "  investments is paid out; HOWEVER, in the case of IRA income,",
                             "  the program pays out equivalent income (where possible) from",
                             "  savings and stock principal.  IRA income is actually reinvested",
                             "  with no withdrawals until age 70 1/2 as long as there is a",
                             "  principal amount left in the savings (or stock) balance.",
                             "  IRA WITHDRAWAL:  This program handles IRA withdrawal (for both",
                             "  you and your spouse) based on a combination of your and your",
                             "  spouse's ages, but starting when YOU reach 70 and 1/2.  IRA",
                             "  withdrawals are taxed and are deposited into the savings",
                             "  balance.",
                             "",
                             "  BASIC STRATEGY -- INCOME AFTER TAXES is the same program as",
                             "  BASIC STRATEGY except that income taxes are subtracted in",
                             "  forming the total monthly payout.  Federal income taxes are",
                             "  based on the 1993 tax laws (but keyed to inflation), or",
                             "  on your specific input.",
                             "",
                             ""});
  console::waitForSpaceBar(console, "       PRESS SPACE BAR TO CONTINUE");

  console.screen.clear();
  console.screen.printLineAt(2, 8, "  PROGRAM INFORMATION (continued)");
  console.screen.printLines(
      {"", "", "  REDUCE PAYOUT conserves assets even more.  It reinvests all",
       "  interest and dividends.  BASIC STATEGY IN CONSTANT DOLLARS",
       "  and the CONSTANT PAYOUT option allow you to examine the",
       "  true purchasing power of your income under various inflation", "  scenarios.", "",
       "  CHANGE IN ASSETS allows you to have a major restructuring of",
       "  your assets at some time during the payout period.  Before ",
       "  running this option, run BASIC STATEGY or one of the other",
       "  programs for a time span of x years; then choose the CHANGE", "  IN ASSETS option.", "",
       ""});
  console::waitForSpaceBar(console, "        PRESS SPACE BAR TO CONTINUE");
  return Step::ZovodamentMenu;
}

// Goes on to the time span question and not to data entry: to complete the file the user has to
// choose N once the menu is reached.
Step showIncompleteFileWarning(Console& console, ZovodaState&) {
  console.screen.clear();
  console.screen.printLineAt(3, 10, "This data file is incomplete.");
  console.screen.printLines(
      {"          DO NOT RUN VARIOUS PROGRAM OPTIONS UNTIL FILE IS COMPLETED.", "",
       "          Use 'New Input Data' (N) "});
  console::waitForSpaceBarReversed(console, {20, 24}, kSpaceBar, kWarning);
  return Step::AskTimeSpan;
}

// The question serves two paths. Normally the menu follows; while the record's dataState is
// kChangeInAssetsPending, the study runs at once with the new span and the menu is passed over.
Step askTimeSpan(Console& console, ZovodaState& state) {
  console.screen.clear();
  console.screen.locate(3, 3);
  state.timeSpan = console::inputNumber(console, "Time Span of Study (Number of Years) ");
  return state.record.dataState == kChangeInAssetsPending ? Step::RunPayoutStudy
                                                          : Step::ZovodamentMenu;
}

// Reached from the menu with Q or *. Done is returned only after the wait, so the hint about the
// other programs can be read first.
Step leaveZovoda(Console& console, ZovodaState&) {
  console.screen.clear();
  console.screen.printLineAt(4, 12, "Other financial programs are found on 'orbek'");
  console::waitForSpaceBarReversed(console, {10, 24}, "PRESS SPACE BAR TO EXIT TO DOS", kWorking);
  return Step::Done;
}

}  // namespace zovoda
