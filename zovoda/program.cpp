#include "zovoda/program.hpp"

#include <algorithm>
#include <array>

#include "zovoda/data_entry.hpp"
#include "zovoda/data_report.hpp"
#include "zovoda/frame.hpp"
#include "zovoda/payout_study.hpp"
#include "zovoda/ss_update.hpp"
#include "zovoda/strategy_dialogs.hpp"

namespace zovoda {

namespace {

using console::Console;

struct Routine {
  Step step;
  std::string_view name;
  Step (*run)(Console&, ZovodaState&);
};

// The flow of the program in one place: each routine names the one that follows it.
constexpr std::array<Routine, 24> kRoutines{{
    {Step::ZovodaTitle, "showZovodaTitle", showZovodaTitle},
    {Step::ProgramPairNotice, "showProgramPairNotice", showProgramPairNotice},
    {Step::AskForZovodamentFile, "askForZovodamentFile", askForZovodamentFile},
    {Step::ZovodamentMenu, "zovodamentMenu", zovodamentMenu},
    {Step::ZovodaProgramInformation, "showZovodaProgramInformation", showZovodaProgramInformation},
    {Step::IncompleteFileWarning, "showIncompleteFileWarning", showIncompleteFileWarning},
    {Step::AskTimeSpan, "askTimeSpan", askTimeSpan},
    {Step::LeaveZovoda, "leaveZovoda", leaveZovoda},
    {Step::ShowZovodamentData, "showZovodamentData", showZovodamentData},
    {Step::EnterZovodamentBasics, "enterZovodamentBasics", enterZovodamentBasics},
    {Step::EnterSpouseSocialSecurity, "enterSpouseSocialSecurity", enterSpouseSocialSecurity},
    {Step::EnterIncomeAndPrincipal, "enterIncomeAndPrincipal", enterIncomeAndPrincipal},
    {Step::EnterInterestRates, "enterInterestRates", enterInterestRates},
    {Step::EnterOtherInputData, "enterOtherInputData", enterOtherInputData},
    {Step::OfferToSave, "offerToSave", offerToSave},
    {Step::UpdateSocialSecurity, "updateSocialSecurity", updateSocialSecurity},
    {Step::BasicStrategy, "basicStrategy", basicStrategy},
    {Step::ReducePayout, "reducePayout", reducePayout},
    {Step::ConstantDollars, "constantDollars", constantDollars},
    {Step::ConstantPayout, "constantPayout", constantPayout},
    {Step::AfterTaxes, "afterTaxes", afterTaxes},
    {Step::RunPayoutStudy, "runPayoutStudy", runPayoutStudy},
    {Step::ChangeInAssets, "changeInAssets", changeInAssets},
    {Step::ChangeInflationRate, "changeInflationRate", changeInflationRate},
}};

const Routine* routineOf(Step step) {
  const auto found = std::find_if(kRoutines.begin(), kRoutines.end(),
                                  [step](const Routine& routine) { return routine.step == step; });
  return found == kRoutines.end() ? nullptr : &*found;
}

}  // namespace

std::string_view stepName(Step step) {
  const Routine* routine = routineOf(step);
  return routine ? routine->name : "zovoda";
}

Step runStep(Step step, Console& console, ZovodaState& state) {
  const Routine* routine = routineOf(step);
  return routine ? routine->run(console, state) : Step::Done;
}

void runZovoda(Console& console) {
  ZovodaState state;
  for (Step step = Step::ZovodaTitle; step != Step::Done;) {
    console.location = stepName(step);
    step = runStep(step, console, state);
  }
}

}  // namespace zovoda
