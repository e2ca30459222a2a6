#include "orbek/goal_planning.hpp"

namespace orbek {

// Not built yet: back to the menu.
Step planForGoal(console::Console&, OrbekState&) {
  return Step::MainMenu;
}

}  // namespace orbek
