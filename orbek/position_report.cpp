#include "orbek/position_report.hpp"

#include "console/run_time_failure.hpp"

namespace orbek {

// Replaced by the real report; until then reaching it is a visible failure, not a silent one.
Step printFinancialPosition(console::Console&, const OrbekState&) {
  throw console::RunTimeFailure(console::failure::kIllegalFunctionCall);
}

}  // namespace orbek
