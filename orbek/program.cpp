#include "orbek/program.hpp"

#include "orbek/frame.hpp"
#include "orbek/growth_factors.hpp"
#include "orbek/net_worth.hpp"
#include "orbek/position_report.hpp"

namespace orbek {

std::string_view stepName(Step step) {
  switch (step) {
    case Step::TitleScreen:
      return "showTitleScreen";
    case Step::MainMenu:
      return "mainMenu";
    case Step::ProgramDescription:
      return "showProgramDescription";
    case Step::ProgramInformation:
      return "showProgramInformation";
    case Step::LeaveProgram:
      return "leaveProgram";
    case Step::EnterNetWorth:
      return "enterNetWorth";
    case Step::SaveNetWorthFile:
      return "saveNetWorthFile";
    case Step::ChooseNetWorthFile:
      return "chooseNetWorthFile";
    case Step::StartProjection:
      return "startProjection";
    case Step::EditGrowthFactors:
      return "editGrowthFactors";
    case Step::FinancialPosition:
      return "printFinancialPosition";
    case Step::Done:
      break;
  }
  return "ORBEK";
}

Step runStep(Step step, console::Console& console, OrbekState& state) {
  switch (step) {
    case Step::TitleScreen:
      return showTitleScreen(console);
    case Step::MainMenu:
      return mainMenu(console);
    case Step::ProgramDescription:
      return showProgramDescription(console);
    case Step::ProgramInformation:
      return showProgramInformation(console);
    case Step::LeaveProgram:
      return leaveProgram(console);
    case Step::EnterNetWorth:
      return enterNetWorth(console, state);
    case Step::SaveNetWorthFile:
      return saveNetWorthFile(console, state);
    case Step::ChooseNetWorthFile:
      return chooseNetWorthFile(console, state);
    case Step::StartProjection:
      return startProjection(console, state);
    case Step::EditGrowthFactors:
      return editGrowthFactors(console, state);
    case Step::FinancialPosition:
      return printFinancialPosition(console, state);
    case Step::Done:
      break;
  }
  return Step::Done;
}

void runOrbek(console::Console& console) {
  OrbekState state;
  for (Step step = Step::TitleScreen; step != Step::Done;) {
    console.location = stepName(step);
    step = runStep(step, console, state);
  }
}

}  // namespace orbek
