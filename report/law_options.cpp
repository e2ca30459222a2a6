#include "report/law_options.hpp"

#include <optional>

#include "report/option_checks.hpp"
#include "report/tax_laws.hpp"

namespace report {

namespace {

constexpr const char* kLawHelp =
    "1993 (default): zovoda's federal tax formula of 1993 and the IRA paid out from 70; "
    "2026: today's federal income tax and required IRA distributions from 73 (born 1959 or "
    "earlier) or 75, by the Uniform Lifetime table (the joint table for a spouse more than ten "
    "years younger is left out)";

}  // namespace

void addLawOptions(CLI::App& command, LawOptions& options, bool both) {
  command
      .add_option("--law", options.law,
                  both ? std::string(kLawHelp) + "; both: each strategy under each law"
                       : std::string(kLawHelp))
      ->type_name(both ? "1993|2026|both" : "1993|2026");
  command
      .add_option("--state-tax", options.stateTax,
                  "2026 law: the state and local tax in percent of the taxable income, 0 to 100 "
                  "(default 5)")
      ->type_name("PERCENT");
}

LawSetting lawSettingOf(const LawOptions& options, bool both) {
  LawSetting request;
  if (both && options.law == "both") {
    request.laws = {zovoda::TaxLaw::Of1993, zovoda::TaxLaw::Of2026};
  } else if (const std::optional<zovoda::TaxLaw> law = lawNamed(options.law)) {
    request.laws = {*law};
  } else {
    throw BadOption("--law: not " + std::string(both ? "1993, 2026 or both" : "1993 or 2026") +
                    ": '" + options.law + "'");
  }
  if (!options.stateTax.empty()) {
    request.stateTaxPercent =
        checkedPercent(numberOption("--state-tax", options.stateTax), "--state-tax");
    if (!request.includes2026()) {
      throw BadOption("--state-tax: only under --law 2026 (the 1993 law has its own 5 %)");
    }
  }
  return request;
}

}  // namespace report
