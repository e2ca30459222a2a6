#pragma once

#include <optional>
#include <string_view>

#include "console/console.hpp"
#include "orbek/step.hpp"

namespace orbek {

Step showTitleScreen(console::Console& console);
Step mainMenu(console::Console& console);
Step showProgramDescription(console::Console& console);
Step showProgramInformation(console::Console& console);
Step leaveProgram(console::Console& console);

// The routine a menu key starts; keys not in the menu give none.
std::optional<Step> menuChoice(std::string_view key);

}  // namespace orbek
