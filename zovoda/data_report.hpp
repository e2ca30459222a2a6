#pragma once

#include "console/console.hpp"
#include "zovoda/step.hpp"
#include "zovoda/zovoda_state.hpp"

namespace zovoda {

// Asks for the name and the date that head the report, shows the zovodament data page, prints
// it on request and goes on to the time-span question.
Step showZovodamentData(console::Console& console, ZovodaState& state);

// A rate held as a fraction, shown in percent with one decimal: floor(1000 x rate + 0.5) / 10.
float interestPercentShown(float rate);

// The social security the page shows for the zovodament year: 0 until the benefit has started.
float ownSocialSecurityShown(const ZovodamentRecord& record);
float spouseSocialSecurityShown(const ZovodamentRecord& record);

}  // namespace zovoda
