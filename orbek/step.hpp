#pragma once

#include <string_view>

namespace orbek {

// The routines of ORBEK. Each one does its screen work and names the routine that follows;
// the program runs them one after another until Done.
enum class Step {
  TitleScreen,
  MainMenu,
  ProgramDescription,
  ProgramInformation,
  LeaveProgram,
  EnterNetWorth,
  SaveNetWorthFile,
  ChooseNetWorthFile,
  StartProjection,
  EditGrowthFactors,
  FinancialPosition,
  PlanForGoal,
  PlanFinancialIndependence,
  Done,
};

// The routine's name, shown as the location of a run-time failure.
std::string_view stepName(Step step);

}  // namespace orbek
