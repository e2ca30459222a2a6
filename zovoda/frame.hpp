#pragma once

#include <optional>
#include <string_view>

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

// What a menu key starts: the routine, and the entry mode it sets first (key N only).
struct MenuChoice {
  Step step;
  std::optional<float> entryMode;
};
// Keys not in the menu give none.
std::optional<MenuChoice> zovodamentMenuChoice(std::string_view key);

}  // namespace zovoda
