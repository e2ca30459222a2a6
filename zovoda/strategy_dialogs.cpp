#include "zovoda/strategy_dialogs.hpp"

namespace zovoda {

// Not built yet: each routine goes back to the menu.
Step constantPayout(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step afterTaxes(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step changeInAssets(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step changeInflationRate(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}

}  // namespace zovoda
