// The break key (Ctrl+C, byte 3 of a headless run) wherever a program waits: while an entry is
// typed, at a report's pause, at a menu after a printed report. The program ends with
// "*Break*", the location and the key wait of the failure report; what was printed or saved
// before stays as it was.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/fault_run.hpp"
#include "tests/e2e/harness.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

using test_support::ScratchFolder;

const std::string kOrbek = ORBEK_PATH;
const std::string kZovoda = ZOVODA_PATH;
const std::string kBreak = "\x03";

TEST(FaultBreak, BreakWhereverAProgramWaits) {
  struct Case {
    const char* name;
    std::string program;
    std::string keys;
    std::string line;
    bool printed;  // a report went to the printer before the break
  } const cases[] = {
      {"typing an amount", kOrbek, " 1 12" + kBreak, "*Break* in enterNetWorth", false},
      {"at the first pause of the report", kOrbek, " 21\r1993\rSMITH\rn\r" + kBreak,
       "*Break* in printFinancialPosition", false},
      {"at the menu after a printed report", kOrbek, " 21\r1993\rSMITH\rn\r   y\r" + kBreak,
       "*Break* in mainMenu", true},
      {"typing the time span", kZovoda, " cy\rSMITH\r12/22/93\rn\r2" + kBreak,
       "*Break* in askTimeSpan", false},
      {"at the pause of the payout table", kZovoda, " cy\rSMITH\r12/22/93\rn\r25\rb" + kBreak,
       "*Break* in runPayoutStudy", false},
  };
  for (const Case& test : cases) {
    ScratchFolder folder;
    folder.write("ONE", test_support::netWorthFile("1234.5"));
    folder.write("RP", test_support::zovodamentFile());
    const test_support::Run run = test_support::runProgram(test.program, folder, test.keys);
    EXPECT_EQ(run.status, 1) << test.name;
    EXPECT_NE(run.dump.find(test.line), std::string::npos) << test.name << "\n" << run.dump;
    EXPECT_NE(run.dump.find("Hit any key to return to system"), std::string::npos) << test.name;
    EXPECT_EQ(run.printer.ends_with("\f\r\n"), test.printed) << test.name;
    EXPECT_EQ(folder.read("ONE"), test_support::netWorthFile("1234.5")) << test.name;
  }
}

TEST(FaultBreak, BreakInALongPayoutTableAfterItsPause) {
  // Past 70 the table pauses after its first row and then runs on: only the break check at
  // each row can stop it.
  ScratchFolder folder;
  folder.write("RP", test_support::zovodamentFile(75));
  const test_support::Run run =
      test_support::runProgram(kZovoda, folder, " cy\rSMITH\r12/22/93\rn\r2000\rb " + kBreak);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.dump.find("*Break* in runPayoutStudy"), std::string::npos) << run.dump;
  // Broken off at the row after the pause: the first row has not scrolled away.
  EXPECT_EQ(run.rows[15],
            "    1993     1500    1025      208       0       0        0       0     2733    ");
}

}  // namespace
