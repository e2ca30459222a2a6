#pragma once

#include "console/console.hpp"
#include "zovoda/step.hpp"
#include "zovoda/zovoda_state.hpp"

// The first page of a data entry (zovodament year, ages, inflation, your social security) and
// the spouse page; each ends in the later pages, the press-escape screen or the menu.
namespace zovoda {

Step enterZovodamentBasics(console::Console& console, ZovodaState& state);
Step enterSpouseSocialSecurity(console::Console& console, ZovodaState& state);

}  // namespace zovoda
