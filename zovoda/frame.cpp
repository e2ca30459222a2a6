#include "zovoda/frame.hpp"

namespace zovoda {

// Not built yet: each routine goes back to the menu.
Step showZovodaTitle(console::Console&, ZovodaState&) {
  return Step::Done;
}
Step showProgramPairNotice(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step askForZovodamentFile(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step zovodamentMenu(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step showZovodaProgramInformation(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step showIncompleteFileWarning(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step askTimeSpan(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}
Step leaveZovoda(console::Console&, ZovodaState&) {
  return Step::Done;
}

}  // namespace zovoda
