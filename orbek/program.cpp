#include "orbek/program.hpp"

#include <algorithm>
#include <array>

#include "orbek/frame.hpp"
#include "orbek/goal_planning.hpp"
#include "orbek/growth_factors.hpp"
#include "orbek/independence.hpp"
#include "orbek/net_worth.hpp"
#include "orbek/position_report.hpp"

namespace orbek {

namespace {

using console::Console;

struct Routine {
  Step step;
  std::string_view name;
  Step (*run)(Console&, OrbekState&);
};

// The flow of the program in one place: each routine names the one that follows it.
constexpr std::array<Routine, 13> kRoutines{{
    {Step::TitleScreen, "showTitleScreen",
     [](Console& console, OrbekState&) { return showTitleScreen(console); }},
    {Step::MainMenu, "mainMenu", [](Console& console, OrbekState&) { return mainMenu(console); }},
    {Step::ProgramDescription, "showProgramDescription",
     [](Console& console, OrbekState&) { return showProgramDescription(console); }},
    {Step::ProgramInformation, "showProgramInformation",
     [](Console& console, OrbekState&) { return showProgramInformation(console); }},
    {Step::LeaveProgram, "leaveProgram",
     [](Console& console, OrbekState&) { return leaveProgram(console); }},
    {Step::EnterNetWorth, "enterNetWorth", enterNetWorth},
    {Step::SaveNetWorthFile, "saveNetWorthFile", saveNetWorthFile},
    {Step::ChooseNetWorthFile, "chooseNetWorthFile", chooseNetWorthFile},
    {Step::StartProjection, "startProjection", startProjection},
    {Step::EditGrowthFactors, "editGrowthFactors", editGrowthFactors},
    {Step::FinancialPosition, "printFinancialPosition",
     [](Console& console, OrbekState& state) { return printFinancialPosition(console, state); }},
    {Step::PlanForGoal, "planForGoal", planForGoal},
    {Step::PlanFinancialIndependence, "planFinancialIndependence", planFinancialIndependence},
}};

const Routine* routineOf(Step step) {
  const auto found = std::find_if(kRoutines.begin(), kRoutines.end(),
                                  [step](const Routine& routine) { return routine.step == step; });
  return found == kRoutines.end() ? nullptr : &*found;
}

}  // namespace

std::string_view stepName(Step step) {
  const Routine* routine = routineOf(step);
  return routine ? routine->name : "ORBEK";
}

Step runStep(Step step, Console& console, OrbekState& state) {
  const Routine* routine = routineOf(step);
  return routine ? routine->run(console, state) : Step::Done;
}

void runOrbek(Console& console) {
  OrbekState state;
  for (Step step = Step::TitleScreen; step != Step::Done;) {
    console.location = stepName(step);
    step = runStep(step, console, state);
  }
}

}  // namespace orbek
