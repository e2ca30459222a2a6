#include "zovoda/data_report.hpp"

namespace zovoda {

// Not built yet: each routine goes back to the menu.
Step showZovodamentData(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}

}  // namespace zovoda
