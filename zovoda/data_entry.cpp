#include "zovoda/data_entry.hpp"

namespace zovoda {

// Not built yet: each routine goes back to the menu.
Step enterZovodamentBasics(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step enterSpouseSocialSecurity(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step enterIncomeAndPrincipal(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step enterInterestRates(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step enterOtherInputData(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step offerToSave(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}

}  // namespace zovoda
