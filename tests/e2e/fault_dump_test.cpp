// The final screen is the result of a headless run: when it (or the colours asked for) cannot
// be written, the run ends with status 1 and says why on standard error, whatever its own end.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/fault_run.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

using test_support::ScratchFolder;

TEST(FaultDump, UnwrittenFinalScreenEndsWithStatusOne) {
  struct Case {
    const char* name;
    std::string program, keys;
    bool colorsInMissingFolder;  // the dump is written, the colours cannot be
  } const cases[] = {
      {"normal end on a full device", ORBEK_PATH, " x ", false},
      {"keys exhausted on a full device", ZOVODA_PATH, " ", false},
      {"colours in a missing folder", ORBEK_PATH, " x ", true},
  };
  for (const Case& test : cases) {
    ScratchFolder folder;
    test_support::RunSetting setting;
    setting.errorsTo = (folder.path() / "errors").string();
    if (test.colorsInMissingFolder) {
      setting.environment["TALLOWAY_COLORS"] = (folder.path() / "missing/colors").string();
    } else {
      setting.outputTo = "/dev/full";
    }
    const test_support::FaultRun run =
        test_support::runIn(test.program, folder.path(), test.keys, setting);
    EXPECT_EQ(run.status, 1) << test.name;
    const std::string errors = test_support::readFile(folder.path() / "errors");
    EXPECT_TRUE(errors.find("not written") != std::string::npos && errors.ends_with("\n"))
        << test.name << ": " << errors;
  }
}

}  // namespace
