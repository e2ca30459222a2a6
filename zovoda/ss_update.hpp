/*
 * Declares the step that replaces the social security base figures.
 */
#pragma once

#include "console/console.hpp"
#include "zovoda/step.hpp"
#include "zovoda/zovoda_state.hpp"

namespace zovoda {

Step updateSocialSecurity(console::Console& console, ZovodaState& state);

}  // namespace zovoda
