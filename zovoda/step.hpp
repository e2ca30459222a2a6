#pragma once

#include <string_view>

namespace zovoda {

// The routines of zovoda. Each one does its screen work and names the routine that follows;
// the program runs them one after another until Done.
enum class Step {
  ZovodaTitle,
  ProgramPairNotice,
  AskForZovodamentFile,
  ZovodamentMenu,
  ZovodaProgramInformation,
  IncompleteFileWarning,
  AskTimeSpan,
  LeaveZovoda,
  ShowZovodamentData,
  EnterZovodamentBasics,
  EnterSpouseSocialSecurity,
  EnterIncomeAndPrincipal,
  EnterInterestRates,
  EnterOtherInputData,
  OfferToSave,
  UpdateSocialSecurity,
  BasicStrategy,
  ReducePayout,
  ConstantDollars,
  ConstantPayout,
  AfterTaxes,
  RunPayoutStudy,
  ChangeInAssets,
  ChangeInflationRate,
  Done,
};

// The routine's name, shown as the location of a run-time failure.
std::string_view stepName(Step step);

}  // namespace zovoda
