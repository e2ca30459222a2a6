/*
 * Takes the user through one goal plan: three entry pages, the calculated result, a summary and an
 * optional printout. The entry functions write straight into OrbekState, and projectGoal then
 * reads the finished plan once. The years page has to come first, because the two pages after it
 * use the current year as the default for their start years. The rounded level from the outcome is
 * handed on to the summary and the inflation table. Screen and printer share the numbered summary
 * lines through OutputDevice, while the inflation table goes to the printer alone.
 */
#include "orbek/goal_planning.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "console/line_entry.hpp"
#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"
#include "orbek/goal_math.hpp"

namespace orbek {

namespace {

using console::ConfirmResult;
using console::Console;
using console::OutputDevice;
using console::Screen;
using console::YesNo;

// The colours put back after the printer question and handed to the space bar wait. The entry
// pages set no colours and print in those already in force.
constexpr console::Color kWorking{7, 1};
constexpr std::string_view kTitle = "FINANCIAL PLANNING FOR A GOAL";

// True means the entries are to be asked again, so each entry page uses it directly as its loop
// condition. The indent goes before both texts to line them up with the page, and the two lead-in
// counts pass through unchanged.
bool asksForRedo(Console& console, int leadIn, int repeatLeadIn, std::string_view indent) {
  const std::string question = std::string(indent) + "ARE THE ABOVE DATA CORRECT (Return/n)?";
  const std::string prompt = std::string(indent) + "PRESS RETURN KEY TO ACCEPT ";
  return console::confirmEntries(console, {question, prompt, leadIn, repeatLeadIn}) ==
         ConfirmResult::Redo;
}

// The years and the funds. A redo asks again below the old answers.
void enterYearsAndFunds(Console& console, OrbekState& state) {
  Screen& screen = console.screen;
  GoalPlan& plan = state.goalPlan;
  screen.clear();
  screen.printLineAt(2, 10, "FINANCIAL PLANNING FOR A GOAL -- ");
  screen.endLine();
  screen.printLine("          Increase Asset Base through Systematic Investment");
  screen.endLines(2);
  do {
    screen.endLine();
    // Stored in the shared state and not in the plan, so the answer outlasts this plan.
    state.currentYear = console::inputNumber(console, "      Current Year (Date) ");
    screen.endLine();
    plan.goalYear = console::inputNumber(console, "      Goal Year (Date) ");
    // Derived inside the loop because a redo can change either year. From 2020 to 2030 gives 10. A
    // goal year at or before the current year gives 0 or less, which annuityFactor counts as one
    // payment without growth.
    plan.yearsToGoal = float(double(plan.goalYear) - state.currentYear);
    screen.endLines(2);
    plan.currentInvestments = console::inputNumber(console, "      Funds Currently Invested in $ ");
    screen.endLine();
    plan.investmentGoal = console::inputNumber(console, "      Goal Investment Level in $ ");
  } while (asksForRedo(console, 2, 2, "       "));
}

// The texts for one kind of new income: a yes/no question and the two prompts that follow a yes.
struct NewSource {
  std::string_view question;
  std::string_view amountPrompt;
  std::string_view yearPrompt;
};

// Asks until the answer is y, Y, n or N; the amount and its year only for a yes.
void enterNewSource(Console& console, const NewSource& source, float& amount, float& year) {
  for (;;) {
    console.screen.endLine();
    const YesNo answer = console::askYesNo(console, source.question);
    // A no leaves amount and year untouched, so the caller must have set their defaults
    // beforehand. Any answer that is neither yes nor no asks the question again.
    if (answer == YesNo::No) return;
    if (answer == YesNo::Yes) {
      console.screen.endLine();
      amount = console::inputNumber(console, source.amountPrompt);
      console.screen.endLine();
      year = console::inputNumber(console, source.yearPrompt);
      return;
    }
  }
}

// The yearly amounts, the rate and new income. A redo starts the page again, defaults and all.
void enterYearlyAmounts(Console& console, OrbekState& state) {
  Screen& screen = console.screen;
  GoalPlan& plan = state.goalPlan;
  do {
    screen.clear();
    screen.locate(2, 7);
    plan.annualInvestment =
        console::inputNumber(console, "How Much Can You Invest Each Year in $ ");
    screen.endLine();
    plan.returnPercent =
        console::inputNumber(console, "      Expected Rate of Return on Investments (%) ");
    // Cleared on every pass, before the questions: a no writes nothing, so an amount from an
    // earlier plan or from the pass being redone would otherwise stay in the calculation. An
    // amount of 0 adds nothing to the level, whatever its year.
    plan.salaryIncrease = 0;
    plan.inheritance = 0;
    plan.obligation = 0;
    // The summary prints these years even when the amounts are 0, so they need a sensible value
    // without an answer.
    plan.salaryIncreaseYear = state.currentYear;
    plan.inheritanceYear = state.currentYear;
    plan.obligationStartYear = state.currentYear;
    screen.endLines(2);
    screen.printLine("      Do You Expect Any New Sources of Income in the Future");
    screen.printLine("        Which You Can Invest?");
    enterNewSource(console,
                   {"       *Major Salary Increase/Bonus (y/n) ",
                    "         Amount of Increase in $ ", "         Starts in Year (Date) "},
                   plan.salaryIncrease, plan.salaryIncreaseYear);
    enterNewSource(console,
                   {"       *Inheritance or Other (y/n) ", "         Amount in $ ",
                    "         Which Year (Date) "},
                   plan.inheritance, plan.inheritanceYear);
  } while (asksForRedo(console, 2, 1, "        "));
}

// The special obligations. A redo starts the page again.
void enterObligations(Console& console, OrbekState& state) {
  Screen& screen = console.screen;
  GoalPlan& plan = state.goalPlan;
  do {
    screen.clear();
    screen.locate(2, 7);
    // Starting from Other makes the body run at least once. An unclear answer prints the whole
    // question again below the old one, without clearing the page.
    for (YesNo answer = YesNo::Other; answer == YesNo::Other;) {
      screen.printLine("Do You have Future Financial Obligations which You will not be");
      screen.printLine("        able to handle from your Annual Income?");
      answer = console::askYesNo(console, "        e.g., Family Member Support (y/n) ");
      if (answer == YesNo::Yes) {
        screen.endLine();
        plan.obligation = console::inputNumber(console, "        Enter Annual Amount Needed in $ ");
        screen.endLine();
        plan.obligationStartYear =
            console::inputNumber(console, "        Starts in Year (Date) = ");
        screen.endLine();
        // The number of payments is the end year minus the start year, so 2030 to 2035 counts as
        // five.
        plan.obligationEndYear = console::inputNumber(console, "        Ends in Year (Date)  = ");
      } else if (answer == YesNo::No) {
        // The end year stays as it was: without an obligation it adds nothing.
        plan.obligation = 0;
        // Needed on a redo: a yes on the earlier pass has already replaced the default start year.
        plan.obligationStartYear = state.currentYear;
      }
    }
    screen.endLines(2);
    screen.printLine("      This Savings Plan invests the annual amounts chosen by you and");
    screen.printLine("       invests all new income.  It withdraws funds from your investments");
    screen.printLine("       for the special obligations indicated.");
    screen.endLines(2);
  } while (asksForRedo(console, 1, 1, "       "));
}

// The texts of one advice line. lead and tail enclose the figure, while withoutFigure replaces the
// whole line and so must read as a complete one, including any joining "or".
struct Advice {
  std::string_view lead;
  std::string_view tail;
  std::string_view withoutFigure;
};

// One line of advice: the figure between its texts, or, where no finite figure exists (a rate
// of return or a fit that divides by zero), a line that says so.
void printAdvice(Screen& screen, const Advice& advice, std::optional<float> figure) {
  if (!figure) return screen.printLine(advice.withoutFigure);
  screen.printText(advice.lead);
  screen.printNumber(*figure);
  screen.printLine(advice.tail);
}

// Shows the level against the goal in colours of its own. The working colours are passed to the
// wait at the end; showGoalSummary, which follows, prints its lines without setting a colour
// first.
void showResult(Console& console, const GoalPlan& plan, const GoalOutcome& outcome) {
  Screen& screen = console.screen;
  screen.clear();
  screen.setColor(2, 0);
  screen.locate(2, 6);
  screen.printText("Current Investment Level = $");
  screen.printNumberLine(plan.currentInvestments);
  screen.endLine();
  screen.printText("      Investment Goal = $");
  screen.printNumberLine(plan.investmentGoal);
  screen.endLine();
  screen.printText("      Projected Investment Level in Year");
  screen.printNumber(plan.goalYear);
  screen.printText(" = $");
  screen.printNumberLine(outcome.shownLevel);
  // The test was made on the unrounded level, but the level shown above is rounded. With a goal of
  // 100000, a level of 99999.6 is shown as 100000 and still counts as missed.
  if (!outcome.reached) {
    screen.endLines(2);
    screen.printLine("      You did NOT achieve your goal.");
    screen.endLines(2);
    screen.printLine("      To achieve your goal, you must either");
    // The two figures are alternatives, each closing the gap alone. The first is the full yearly
    // investment, not an addition to the amount entered; the second keeps the entered amount and
    // changes the rate.
    printAdvice(screen,
                {"        invest  $", " each year, or",
                 "        invest a yearly amount that cannot be worked out, or"},
                outcome.requiredInvestment);
    printAdvice(screen,
                {"        find an investment paying ", " percent.",
                 "        find an investment paying a rate that cannot be worked out."},
                outcome.requiredReturn);
  }
  console::waitForSpaceBarReversed(console, {22, 24}, "PRESS SPACE BAR TO CONTINUE", kWorking);
}

// One line of the summary, numbered as on the screen, with its line end.
void printSummaryLine(OutputDevice& device, const OrbekState& state, float shownLevel, int line) {
  const GoalPlan& plan = state.goalPlan;
  // Ends the line even when there is no text after the number. It returns nothing, so a case can
  // return the call and leave the switch in one statement.
  const auto item = [&device](std::string_view text, float value, std::string_view after = {}) {
    device.printText(text);
    device.printNumber(value);
    device.printLine(after);
  };
  // The numbers 1, 4, 9, 14 and 17 have no case and come out as blank lines, which form the gaps
  // between the groups. A new item must take a free number or shift those after it, and the
  // printer's list of numbers must follow.
  switch (line) {
    case 2:
      return item("      Current Year =", state.currentYear);
    case 3:
      return item("      Goal Year =", plan.goalYear);
    case 5:
      return item("      Current Investments:  $", plan.currentInvestments);
    case 6:
      return item("      Investment Goal:  $", plan.investmentGoal);
    case 7:
      return item("      Annual Addition to Investments:  $", plan.annualInvestment);
    case 8:
      return item("      Expected Rate of Return = ", plan.returnPercent, "%");
    case 10:
      return device.printLine("      New Sources of Income");
    case 11:
      return item("       Salary Increase/Bonus:  $", plan.salaryIncrease, " per year");
    case 12:
      device.printText(" ");
      return item("       starting in", plan.salaryIncreaseYear);
    case 13:
      device.printText("       Inheritance/Other:  $");
      device.printNumber(plan.inheritance);
      return item(" in", plan.inheritanceYear);
    case 15:
      return item("      Special Financial Obligations:  $", plan.obligation, " per year");
    case 16:
      device.printText(" ");
      return item("       starting in", plan.obligationStartYear);
    case 18:
      return device.printLine("      Result:");
    case 19:
      device.printText("       Projected Investment Level in Year");
      device.printNumber(plan.goalYear);
      device.printText(" =  $");
      return device.printNumberLine(shownLevel);
    default:
      return device.endLine();
  }
}

void printInflationTable(OutputDevice& device, const OrbekState& state, float shownLevel,
                         const InflationTable& table) {
  const GoalPlan& plan = state.goalPlan;
  device.endLines(2);
  device.printText("      Effect of Inflation Over");
  device.printNumber(plan.yearsToGoal);
  device.printLine("-Year Period:");
  device.endLine();
  device.printText("          Value of Year-");
  device.printNumber(plan.goalYear);
  device.printText("Investments in");
  device.printNumber(state.currentYear);
  device.printLine("Dollars");
  device.endLines(2);
  device.printLine("               Rate of            Value in");
  device.printText("               Inflation          ");
  device.printNumber(state.currentYear);
  device.printLine("$");
  device.endLine();
  // The level is the widest value expected in the column, so its text length decides which rows
  // need padding.
  const std::size_t levelLength = console::numberToText(shownLevel).size();
  for (const InflationRow& row : table) {
    // Right-aligns the two-digit rates and the values shorter than the level.
    device.spaces(row.percent < 10 ? 18 : 17);
    device.printNumber(row.percent);
    device.printText("%");
    // A level of 100000 over 10 years gives 100000 at 0 percent, padded with 11 spaces, and 82035
    // at 2 percent, padded with 12. The extra is one space, whatever the difference in length.
    device.spaces(levelLength > console::numberToText(row.value).size() ? 12 : 11);
    device.printNumberLine(row.value);
  }
}

void printGoalSummary(Console& console, const OrbekState& state, float shownLevel) {
  console.screen.clear();
  const InflationTable table = inflationTable(shownLevel, state.goalPlan.yearsToGoal);
  // Checked before the first byte, so that a value beyond range leaves no half-printed page.
  for (const InflationRow& row : table) {
    // With a goal year ahead, inflation only shrinks the level. A negative year count enlarges it
    // instead: at -10 years and 12 percent the divisor is about 0.32, which roughly triples the
    // value, and a large enough count exceeds the range.
    if (!std::isfinite(row.value)) throw console::RunTimeFailure(console::failure::kOverflow);
  }
  console.printer.nameJob("goal-plan", "Goal planning summary");
  OutputDevice& printer = console.printer;
  printer.spaces(18);
  printer.printLine(kTitle);
  printer.endLines(2);
  for (int line : {2, 3, 5, 6, 7, 8}) {
    printSummaryLine(printer, state, shownLevel, line);
    printer.endLine();
  }
  for (int line = 10; line <= 19; ++line) printSummaryLine(printer, state, shownLevel, line);
  printInflationTable(printer, state, shownLevel, table);
  // The form feed ends the page, so it has to follow the table.
  printer.printLine("\f");
}

void showGoalSummary(Console& console, const OrbekState& state, float shownLevel) {
  Screen& screen = console.screen;
  screen.clear();
  screen.printLineAt(2, 18, kTitle);
  for (int line = 1; line <= 19; ++line) printSummaryLine(screen, state, shownLevel, line);
  for (;;) {
    screen.locate(23, 24);
    screen.setColor(0, 7);
    const YesNo answer = console::askYesNo(console, "To Printer (y/n)?");
    // Restored before the answer is acted on, so both returns leave the working colours set and
    // the blanks below are not printed reversed.
    screen.setColor(kWorking.foreground, kWorking.background);
    if (answer == YesNo::No) return;
    if (answer == YesNo::Yes) return printGoalSummary(console, state, shownLevel);
    // The question comes again in the same place: the old answer must not read as part of
    // the new one.
    screen.locate(23, 24);
    // The + 1 counts column 24 itself: on a screen of 80 columns, 57 blanks reach exactly to the
    // right edge.
    screen.spaces(Screen::kColumns - 24 + 1);
  }
}

}  // namespace

Step planForGoal(Console& console, OrbekState& state) {
  enterYearsAndFunds(console, state);
  enterYearlyAmounts(console, state);
  enterObligations(console, state);
  const GoalOutcome outcome = projectGoal(state.goalPlan);
  // Only a level beyond the range of numbers (or a negative growth raised to a fractional
  // power) has no figure to show; every other plan does.
  if (std::isnan(outcome.projectedLevel)) {
    // NaN also arises when income and obligations both grow to infinity and are subtracted, so
    // very large plans can end here and not in the overflow below.
    throw console::RunTimeFailure(console::failure::kIllegalFunctionCall);
  }
  if (std::isinf(outcome.projectedLevel)) {
    throw console::RunTimeFailure(console::failure::kOverflow);
  }
  showResult(console, state.goalPlan, outcome);
  // Passing the rounded level makes the 0 percent row of the inflation table equal the level
  // printed in the summary.
  showGoalSummary(console, state, outcome.shownLevel);
  return Step::MainMenu;
}

}  // namespace orbek
