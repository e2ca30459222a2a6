#include "orbek/program.hpp"

#include <array>

#include "console/step_table.hpp"
#include "orbek/frame.hpp"
#include "orbek/goal_planning.hpp"
#include "orbek/growth_factors.hpp"
#include "orbek/independence.hpp"
#include "orbek/net_worth.hpp"
#include "orbek/position_report.hpp"

namespace orbek {

namespace {

using console::Console;

using Routine = console::Routine<Step, OrbekState>;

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

}  // namespace

std::string_view stepName(Step step) {
  const Routine* routine = console::routineOf<Step, OrbekState>(kRoutines, step);
  return routine ? routine->name : "ORBEK";
}

void runOrbek(Console& console) {
  OrbekState state;
  console::runSteps<Step, OrbekState>(console, state, kRoutines, Step::TitleScreen, Step::Done);
}

}  // namespace orbek
