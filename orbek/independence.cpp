/*
 * Runs the financial independence routine from questions to printout. The answers are gathered
 * into one IndependenceInputs, planIndependence turns them into a finished plan, and the print
 * functions then only read that plan. They write to an OutputDevice, so the same code fills the
 * two screen pages and the paper copy, with a Copy value choosing the small differences in layout.
 * Figures that have no value travel as empty optionals and become a text when printed.
 */
#include "orbek/independence.hpp"

#include <string>
#include <string_view>

#include "console/line_entry.hpp"
#include "orbek/independence_math.hpp"

namespace orbek {

namespace {

using console::Console;
using console::OutputDevice;
using console::Screen;

constexpr std::string_view kPause = "PRESS SPACE BAR TO CONTINUE";
// Set as the screen colours at the start and also handed to both pauses.
constexpr console::Color kWorking{7, 1};
// Stands where a division by zero leaves a figure without a value.
constexpr std::string_view kNotComputable = "not computable";

// Returns only once the user accepts. Each pass starts with a new set of inputs, so nothing from a
// refused pass is carried over.
IndependenceInputs askQuestions(Console& console) {
  Screen& screen = console.screen;
  const console::TypedConfirm confirm{"        ARE THE ABOVE DATA CORRECT (Return/n)?",
                                      "        PRESS RETURN KEY TO ACCEPT ", 1, 1};
  // A redo asks everything again below the earlier answers, without clearing.
  for (;;) {
    screen.printLine("    ENTER THE FOLLOWING INFORMATION:");
    screen.endLine();
    IndependenceInputs in;
    in.presentAge = console::inputNumber(console, "     Present age:  ");
    screen.endLine();
    in.independenceAge = console::inputNumber(console, "     Financial independence age:  ");
    screen.endLine();
    // The prompt is printed in pieces because it quotes the independence age, which therefore has
    // to be asked first.
    screen.printText("     Monthly income required in today's dollars at age ");
    screen.printNumber(in.independenceAge);
    in.monthlyIncome = console::inputNumber(console, ":  ");
    // The remaining questions differ only in target and prompt. The pointers refer to this pass's
    // inputs, so the table has to be built inside the loop.
    const struct {
      float* value;
      std::string_view prompt;
    } rest[] = {
        {&in.inflationRate, "     Projected inflation rate (%):  "},
        {&in.presentFunds, "     Funds currently invested or available for investment:  "},
        {&in.annualInvestment, "     Additional annual investment expected:  "},
        {&in.returnRate, "     Expected rate of return on investment funds (%):  "},
    };
    for (const auto& question : rest) {
      screen.endLine();
      *question.value = console::inputNumber(console, question.prompt);
    }
    screen.endLine();
    screen.printText("     At age");
    screen.printNumber(in.independenceAge);
    screen.printLine("funds will be invested in an annuity at 8 % interest.");
    screen.printLine("     Press RETURN KEY to accept 8 % value.");
    // The replacement of 0 by 8 happens here, before the plan is formed, so the calculation and
    // the printed yield use the same rate.
    in.annuityRate = annuityRateUsed(console::inputNumber(
        console, "     If you want a different rate on annuity enter value (in %):"));
    if (console::confirmEntries(console, confirm) == console::ConfirmResult::Accept) return in;
  }
}

// The label, then the figure and its unit ending the line. A figure without a value gets the
// text in its place, after the label without its dollar sign.
void printFigure(OutputDevice& device, std::string_view label, Figure figure,
                 std::string_view unit = {}) {
  // Plain floats convert to a Figure with a value, so typed answers can use this function as well
  // as computed figures.
  if (!figure) {
    // Avoids a dollar sign directly before the text: a label ending in ":  $" is printed up to the
    // blanks.
    if (label.ends_with('$')) label.remove_suffix(1);
    device.printText(label);
    device.printLine(kNotComputable);
    return;
  }
  device.printText(label);
  device.printNumber(*figure);
  device.printLine(unit);
}

// A text, a number, and the text that follows it to the line end.
void printAround(OutputDevice& device, std::string_view before, float value,
                 std::string_view after) {
  device.printText(before);
  device.printNumber(value);
  device.printLine(after);
}

// The screen pages and the paper copy differ in a few blanks and empty lines.
enum class Copy { OnScreen, OnPaper };

// The ages, the cost of living and the inflated income: the first screen page, and the same
// lines on paper, where the second cost-of-living line is indented further.
void printCostOfLiving(OutputDevice& device, const IndependencePlan& plan, Copy copy) {
  // Screen and paper share every figure here; only the indent of one continuation line depends on
  // the copy.
  const bool onPaper = copy == Copy::OnPaper;
  const IndependenceInputs& in = plan.inputs;
  printFigure(device, "      Present Age: ", in.presentAge);
  device.endLine();
  printFigure(device, "      Planned Financial Independence Age: ", in.independenceAge);
  device.endLine();
  printFigure(device, "      Number of years until finacial independence: ", plan.years);
  device.endLine();
  device.printText("      Life expectancy at age ");
  device.printNumber(in.independenceAge);
  // At an independence age of 0 there is no life expectancy, and the unit " years" is dropped
  // along with the number.
  printFigure(device, " : ", plan.lifeYears, " years");
  device.endLine();
  device.printText("      Monthly income required in todays dollars at age ");
  device.printNumber(in.independenceAge);
  printFigure(device, " :  $", in.monthlyIncome);
  device.endLine();
  printAround(device, "      Projected inflation rate:  ", in.inflationRate, " %");
  device.endLine();
  // This sentence runs over two lines. At 4 % over 10 years the factor is about 1.4802, and the
  // second line gives it as 1.48, the rounded-down value from which the inflated income is worked
  // out.
  printAround(device, "      Cost of living at age ", in.independenceAge, " based on ");
  device.printText(onPaper ? "            " : "        ");
  device.printNumber(in.inflationRate);
  device.printText("% inflation over ");
  device.printNumber(plan.years);
  printAround(device, "year interval: $", plan.cost.wholeCents, " per current $");
  device.endLine();
  device.printText("      Monthly income required at age ");
  device.printNumber(in.independenceAge);
  printFigure(device, " in inflated dollars:  $", plan.inflatedIncome);
  device.endLine();
}

// The investments, the annuity and what is still missing: the second screen page, and the
// rest of the paper copy up to its alternative rate.
void printPayout(OutputDevice& device, const IndependencePlan& plan, Copy copy) {
  const bool onPaper = copy == Copy::OnPaper;
  const IndependenceInputs& in = plan.inputs;
  // The extra empty lines in this function set the spacing separately for screen and paper, so a
  // change for one need not move the other.
  if (!onPaper) device.endLine();
  printFigure(device, "      Present investment funds:  $", in.presentFunds);
  device.endLine();
  printFigure(device, "      Annual investment to be made:  $", in.annualInvestment);
  device.endLine();
  printAround(device, "      Expected rate of return on investment funds:  ", in.returnRate, " %");
  device.endLine();
  device.printText("      Value of investments after ");
  device.printNumber(plan.years);
  printFigure(device, onPaper ? " years:  $" : " years: $", plan.investments.whole);
  device.endLine();
  if (!onPaper) device.endLine();
  printAround(device, "      Payout at age ", in.independenceAge, " : ");
  device.endLine();
  // Shows the whole-dollar value because that is the amount the annuity was calculated from, not
  // the unrounded one.
  printAround(device, "      Monthly income from the $", plan.investments.whole,
              ", invested in an annuity");
  device.endLine();
  device.printText("            (");
  device.printNumber(in.annuityRate);
  // Without a life expectancy there is no payout either, so the sentence is cut short and closes
  // with the text for a missing figure. That label carries no dollar sign to remove.
  if (plan.lifeYears) {
    device.printText("% yield for life; life expectancy = ");
    device.printNumber(*plan.lifeYears);
    printFigure(device, " years):  $", plan.annuity.monthly);
  } else {
    printFigure(device, "% yield for life):  ", std::nullopt);
  }
  // A shortfall of exactly 0 still counts, so the line then shows 0. It is left out when the
  // annuity pays more than is needed and also when no payout could be computed.
  if (plan.fallsShort()) {
    device.endLine();
    printFigure(device, "      Additional monthly income needed from other sources:  $",
                plan.shortfall);
  }
  device.endLine();
  device.printText("      Total funds needed at age ");
  device.printNumber(in.independenceAge);
  // Printed in every case; if the total has no value, the text takes its place.
  printFigure(device, " to meet financial goal:  $", plan.totalFundsWhole);
  // What follows makes sense only when income is missing.
  if (!plan.fallsShort()) return;
  device.endLine();
  if (onPaper) device.endLine();
  printFigure(device, "      Additional investment funds needed now to meet goal:  $",
              plan.fundsNeededNow);
  // The alternative rate belongs to the paper copy alone, so it is worked out here and not stored
  // in the plan.
  if (!onPaper) return;
  device.endLine();
  device.printLine("      Alternatively -- without additional investment funds you need");
  printFigure(device, "            a rate of return of:  ", alternativeRate(plan), " %");
}

// Puts both parts on one sheet under a heading and the date, which is printed just as it was
// typed.
void printCopy(Console& console, const IndependencePlan& plan, const std::string& date) {
  console::Printer& printer = console.printer;
  printer.nameJob("independence", "Planning for financial independence");
  printer.endLine();
  printer.spaces(23);
  printer.printLine("PLANNING FOR FINANCIAL INDEPENDENCE");
  printer.endLine();
  printer.spaces(36);
  printer.printLine(date);
  printer.endLine();
  printer.endLine();
  printCostOfLiving(printer, plan, Copy::OnPaper);
  printPayout(printer, plan, Copy::OnPaper);
  // The form feed ends the page, so it has to come after all other output.
  printer.printLine("\f");
}

}  // namespace

// The state parameter is unnamed because nothing is read from or written to it; inputs and plan
// live in local variables.
Step planFinancialIndependence(Console& console, OrbekState&) {
  Screen& screen = console.screen;
  screen.setColor(kWorking.foreground, kWorking.background);
  screen.clear();
  screen.printLineAt(1, 15, "ACHIEVING FINANCIAL INDEPENDENCE");
  screen.endLine();
  screen.printLine("      At what age do you plan to be financially independent?");
  // The whole plan is computed before the result page is drawn. A power without a real value
  // throws here, for example an inflation rate of -150 % over 2.5 years, so no half-filled page
  // appears.
  const IndependencePlan plan = planIndependence(askQuestions(console));

  screen.clear();
  screen.printLineAt(2, 23, "PLANNING FOR FINANCIAL INDEPENDENCE");
  screen.endLine();
  screen.endLine();
  printCostOfLiving(screen, plan, Copy::OnScreen);
  // Holds the first page until the user has read it, since the next output pushes it off the
  // screen.
  console::waitForSpaceBarReversed(console, {22, 22}, kPause, kWorking);
  // The second page scrolls the first one up.
  printPayout(screen, plan, Copy::OnScreen);
  screen.endLine();
  screen.endLine();
  console::waitForSpaceBarReversed(console, {23, 22}, kPause, kWorking);

  screen.endLine();
  // Anything but a clear yes goes back to the menu; this question is not repeated.
  if (console::askYesNo(console, "     TO PRINTER? (y/n) ") != console::YesNo::Yes) {
    return Step::MainMenu;
  }
  screen.endLine();
  const std::string date = console::inputFreeText(console, "      Current Date: ");
  screen.clear();
  printCopy(console, plan, date);
  return Step::MainMenu;
}

}  // namespace orbek
