#pragma once

#include "zovoda/payout_run.hpp"
#include "zovoda/zovoda_state.hpp"

namespace zovoda {

// E: the tax index of year y.
float taxIndex(const ZovodamentRecord& record, float normalizationYear, float y);

// X: the monthly income tax of the year being computed in `run`.
float incomeTax(const PayoutRun& run, const ZovodamentRecord& record, float normalizationYear,
                const TaxChoices& tax);

}  // namespace zovoda
