/*
 * Draws the fixed pages around the calculations and turns a menu key into the step to run next. A
 * page clears the screen, prints its text, waits for a key and returns a Step; the pages do not
 * call one another and keep nothing between calls, so control passes through the returned value
 * alone. One table supplies both the lines mainMenu draws and the keys menuChoice accepts.
 * showTitleScreen sets the working colours, and the information pages print without setting them
 * again.
 */
#include "orbek/frame.hpp"

#include <array>

#include "console/line_entry.hpp"
#include "console/step_table.hpp"

namespace orbek {

namespace {

using console::Console;

constexpr console::Color kWorking{7, 1};
constexpr const char* kSpaceBar = "PRESS SPACE BAR TO CONTINUE";
// The information pages print their prompt at the cursor, in the working colours.
constexpr const char* kInformationSpaceBar = "        PRESS SPACE BAR TO CONTINUE";

// One row of the menu: the characters that select it, the text shown for it and the step it
// starts. Letters list both cases in keys, so D and d pick the same row.
struct MenuLine {
  std::string_view keys;
  std::string_view text;
  std::optional<Step> step;
};

// In the order the keys are compared.
constexpr std::array<MenuLine, 8> kMenu{{
    {"Dd", "D  PROGRAM DESCRIPTION", Step::ProgramDescription},
    {"Pp", "P  PROGRAM INFORMATION", Step::ProgramInformation},
    {"1", "1  CREATE NEW NET WORTH FILE", Step::EnterNetWorth},
    {"2", "2  PRINT OUT NET WORTH FILE", Step::ChooseNetWorthFile},
    {"3", "3  GOAL PLANNING", Step::PlanForGoal},
    {"4", "4  FINANCIAL INDEPENDENCE", Step::PlanFinancialIndependence},
    {"5", "5  ZOVODAMENT PLANNER", Step::LeaveProgram},
    {"Xx", "X  EXIT TO DOS", Step::LeaveProgram},
}};

}  // namespace

// The lookup yields a null pointer when no row matches, which becomes an empty result here. For
// example, "p" finds the row "Pp" and gives ProgramInformation, while "9" gives none.
std::optional<Step> menuChoice(std::string_view key) {
  const MenuLine* line = console::menuEntryOf<MenuLine>(kMenu, key);
  return line ? line->step : std::nullopt;
}

Step showTitleScreen(Console& console) {
  console::Screen& screen = console.screen;
  screen.clear();
  screen.setColor(kWorking.foreground, kWorking.background);
  console.screen.printLineAt(7, 25, "TALLOWAY");
  console.screen.printLineAt(9, 31, "FOR THE IBM PC");
  console.screen.printLineAt(10, 28, "The Talloway Project");
  console.screen.printLineAt(12, 28, "Copyright (c) 2026");
  console.screen.printLineAt(13, 21, "Free software under the MIT License");
  console.screen.printLineAt(15, 32, "Version 3.1");
  console::waitForSpaceBarReversed(console, {18, 24}, kSpaceBar, kWorking);
  return Step::MainMenu;
}

Step mainMenu(Console& console) {
  console::Screen& screen = console.screen;
  screen.clear();
  console.screen.printLineAt(3, 23, "TALLOWAY MENU");
  // Every second row is used: the eight lines land on rows 6, 8 and so on to 20, which leaves row
  // 23 free for the selection line. Two more entries would reach row 24 and run past it.
  int row = 6;
  for (const MenuLine& line : kMenu) {
    console.screen.printLineAt(row, 23, line.text);
    row += 2;
  }
  screen.locate(23, 27);
  screen.setColor(0, 7);
  screen.printLine("MAKE SELECTION");
  // Ends the reversed colours of the selection line. Without this the next page would print its
  // text in them, since it sets no colour of its own.
  screen.setColor(kWorking.foreground, kWorking.background);
  // A key outside the menu is ignored and the wait starts again, with nothing redrawn.
  for (;;) {
    if (const auto step = menuChoice(console.keyboard.waitKey())) return *step;
  }
}

Step showProgramDescription(Console& console) {
  console.screen.clear();
  console.screen.printLineAt(2, 25, "PROGRAM DESCRIPTION");
  // Only the first line starts at column 2 by position; the lines after it begin at the left edge
  // and carry a leading space instead. The 18 lines fill rows 4 to 21, just above the prompt on
  // row 22, so a longer text needs the prompt moved.
  console.screen.locate(4, 2);
  console.screen.printLines(
      {"TALLOWAY is a money management program for both",
       " pre- and post-zovodament planning.  It is 100% menu driven so that",
       " it is easy to use.  Just follow instructions on the screen to input",
       " information and generate results in the form of reports.  TALLOWAY",
       " has two parts, ORBEK and ZOVODA.  ORBEK allows you to",
       " investigate a wide range of inflation scenarios and investment",
       " strategies to help you plan for zovodament or financial independ-",
       " ence.  It covers net worth analysis and financial goal planning.",
       " Zovodament planning covers asset management and income planning",
       " during your zovodament years.  It handles resources such as pension,",
       " social security, IRA & Keogh, savings, stocks and real estate.",
       " Monthly payout as a function of time (for various inflation scen-",
       " arios) is calculated in real or constant dollars for a number of",
       " different payout strategies.  Social security and tax rates are",
       " built into the program (1993 tax laws) or can be specified.  The",
       " program automatically calculates your projected social security",
       " benefits, based on age and working spouse status.  The program",
       " has sample files to use until you become familiar with the program."});
  console::waitForSpaceBarReversed(console, {22, 24}, kSpaceBar, kWorking);
  return Step::MainMenu;
}

Step showProgramInformation(Console& console) {
  console.screen.clear();
  console.screen.printLineAt(2, 10, "PROGRAM INFORMATION");
  // The empty strings are the layout: the leading ones separate the text from the title, and the
  // trailing ones set how far below it the prompt appears.
  console.screen.printLines(
      {"", "", "  The programs on this diskette are independent and can be run",
       "  in any desired order.  Sample data files are available to test",
       "  out the various programs; these will be replaced later on by",
       "  your own personal files.", "",
       "  The programs you are now running, on ORBEK, deal with pre-zovoda-",
       "  ment planning.  Post-zovodament planning programs are found in",
       "  ZOVODA.  To access these, exit to DOS and type ZOVODA.", "", "", ""});
  console::waitForSpaceBar(console, kInformationSpaceBar);
  console.screen.clear();
  console.screen.printLineAt(2, 8, "PROGRAM INFORMATION (Continued)");
  console.screen.printLines({"", "",
                             "  Programs 1 and 2 are used to analyze your net worth -- now and in",
                             "  the future.  Programs 3 and 4 are concerned with asset building",
                             "  and are primarily for pre-zovodament studies.  Calling up ZOVODA",
                             "  leads (after recalling the personal zovodament file) to another",
                             "  menu with a collection of programs geared to asset management --",
                             "  primarily for your zovodament years.",
                             "  Do not use commas when entering numerical data.", "", ""});
  console::waitForSpaceBar(console, kInformationSpaceBar);
  return Step::MainMenu;
}

// Both menu rows 5 and X lead here. It returns Done where the other pages return MainMenu.
Step leaveProgram(Console& console) {
  console.screen.clear();
  console.screen.printLineAt(6, 10,
                             "Zovodament Planner programs are contained in the program 'zovoda'");
  console::waitForSpaceBarReversed(console, {12, 24}, kSpaceBar, kWorking);
  return Step::Done;
}

}  // namespace orbek
