/*
 * Lets the user replace the maximum monthly social security benefit and the year it belongs to.
 * Both answers go straight into the shared state, and the returned step leads on to the first data
 * entry page. Nothing is written to a file here.
 */
#include "zovoda/ss_update.hpp"

#include "console/line_entry.hpp"
#include "zovoda/data_entry_page.hpp"

namespace zovoda {

Step updateSocialSecurity(console::Console& console, ZovodaState& state) {
  console::Screen& screen = console.screen;
  // Stays in the state after this routine returns; nothing here reads it back.
  state.entryMode = kSocialSecurityUpdate;
  screen.clear();
  screen.endLine();
  console.screen.printLines({"  In this program monthly social security benefits at age 65 for",
                             "  a single person who has contributed maximum s.s.(F.I.C.A.) tax",
                             "  is $1025 (based on 1993 soc. sec. information).  This number is",
                             "  the soc. sec. data base.  The current menu allows you to",
                             "  increase (or change) this number to handle future cost-of-living",
                             "  adjustments."});
  screen.endLine();
  screen.printLine("  Maximum single-person age-65 monthly social security benefit = ?");
  // The number is stored as it comes back, with no range check here: the 1025 in the prompt is a
  // suggestion, not a default that this code fills in.
  state.maxBenefit = console::inputNumber(console, "  Enter 1025 or ? ");
  state.normalizationYear = entry::numberAfterLine(console, "  Normalized to Year (Date) ");
  screen.endLine();
  screen.endLine();
  console.screen.printLines({"  The values you have just entered will be used by this program ",
                             "  until you return to DOS.   It is not, however, a",
                             "  permanent change is the disk program."});
  screen.endLine();
  screen.endLine();
  // The first entry page follows, so that the benefits are computed anew from the new figures.
  console::waitForSpaceBar(console, "          PRESS SPACE BAR TO CONTINUE");
  return Step::EnterZovodamentBasics;
}

}  // namespace zovoda
