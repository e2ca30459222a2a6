#include "zovoda/payout_study.hpp"

namespace zovoda {

// Not built yet: each routine goes back to the menu.
Step basicStrategy(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step reducePayout(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step constantDollars(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step runPayoutStudy(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}

}  // namespace zovoda
