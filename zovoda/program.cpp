#include "zovoda/program.hpp"

#include <array>

#include "console/step_table.hpp"
#include "zovoda/data_entry.hpp"
#include "zovoda/data_entry_basics.hpp"
#include "zovoda/data_report.hpp"
#include "zovoda/frame.hpp"
#include "zovoda/payout_study.hpp"
#include "zovoda/ss_update.hpp"
#include "zovoda/strategy_entries.hpp"

namespace zovoda {

namespace {

using console::Console;

using Routine = console::Routine<Step, ZovodaState>;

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

}  // namespace

std::string_view stepName(Step step) {
  const Routine* routine = console::routineOf<Step, ZovodaState>(kRoutines, step);
  return routine ? routine->name : "zovoda";
}

void runZovoda(Console& console) {
  ZovodaState state;
  console::runSteps<Step, ZovodaState>(console, state, kRoutines, Step::ZovodaTitle, Step::Done);
}

}  // namespace zovoda
