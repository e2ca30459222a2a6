#pragma once

#include "console/console.hpp"
#include "zovoda/step.hpp"
#include "zovoda/zovoda_state.hpp"

namespace zovoda {

Step showZovodaTitle(console::Console& console, ZovodaState& state);
Step showProgramPairNotice(console::Console& console, ZovodaState& state);
Step askForZovodamentFile(console::Console& console, ZovodaState& state);
Step zovodamentMenu(console::Console& console, ZovodaState& state);
Step showZovodaProgramInformation(console::Console& console, ZovodaState& state);
Step showIncompleteFileWarning(console::Console& console, ZovodaState& state);
Step askTimeSpan(console::Console& console, ZovodaState& state);
Step leaveZovoda(console::Console& console, ZovodaState& state);

}  // namespace zovoda
