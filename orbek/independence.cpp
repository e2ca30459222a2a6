#include "orbek/independence.hpp"

namespace orbek {

// Not built yet: back to the menu.
Step planFinancialIndependence(console::Console&, OrbekState&) {
  return Step::MainMenu;
}

}  // namespace orbek
