#include "zovoda/ss_update.hpp"

namespace zovoda {

// Not built yet: each routine goes back to the menu.
Step updateSocialSecurity(console::Console&, ZovodaState&) {
  return Step::ZovodamentMenu;
}

}  // namespace zovoda
