// The launcher seeds the data folder with the samples where a name is absent and starts the
// program there, also when a name is a link that leads nowhere (which it leaves and names).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/fault_run.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;

TEST(Launcher, DanglingLinkIsLeftAndTheProgramStarts) {
  test_support::ScratchFolder folder;
  const fs::path data = folder.path() / "data";
  fs::create_directory(data);
  fs::create_symlink(folder.path() / "elsewhere/RP", data / "RP");
  test_support::RunSetting setting;
  setting.environment = {{"TALLOWAY_DATA", data.string()}, {"TALLOWAY_BUILD", TALLOWAY_BUILD}};
  setting.errorsTo = (folder.path() / "errors").string();
  const test_support::FaultRun run = test_support::runIn(std::string(TALLOWAY_SOURCE) + "/talloway",
                                                         folder.path(), " x ", setting);
  EXPECT_EQ(run.status, 0) << test_support::readFile(folder.path() / "errors");
  EXPECT_NE(run.dump.find("Zovodament Planner programs are contained"), std::string::npos)
      << run.dump;
  EXPECT_TRUE(fs::is_symlink(data / "RP"));
  EXPECT_FALSE(fs::exists(data / "RP"));
  EXPECT_EQ(test_support::readFile(data / "ONE"),
            test_support::readFile(fs::path(TALLOWAY_SOURCE) / "samples/ONE"));
  EXPECT_TRUE(fs::exists(data / "TWO"));
  const std::string errors = test_support::readFile(folder.path() / "errors");
  EXPECT_NE(errors.find((data / "RP").string() + " is a link to nothing"), std::string::npos)
      << errors;
  EXPECT_EQ(errors.find("New data folder"), std::string::npos) << errors;
}

// The launcher's report in the folder of the test, its standard error in `errors`.
int launchReport(const test_support::ScratchFolder& folder, const std::string& arguments) {
  const std::string command = "cd '" + folder.path().string() + "' && TALLOWAY_DATA=data " +
                              "TALLOWAY_BUILD='" + TALLOWAY_BUILD + "' '" + TALLOWAY_SOURCE +
                              "/talloway' report " + arguments + " </dev/null 2>errors";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// A first report, before either program has run: the sample household, its output relative to
// the folder the user is in, and the new folder named as the user gave it, the first time only.
TEST(Launcher, ReportOnANewDataFolderIsOfTheSampleHousehold) {
  test_support::ScratchFolder folder;
  const std::string arguments = "payout --span 0 --strategy basic --format csv --output out.csv";
  EXPECT_EQ(launchReport(folder, arguments), 0) << test_support::readFile(folder.path() / "errors");
  EXPECT_EQ(test_support::readFile(folder.path() / "errors"),
            "New data folder data, seeded with the sample household\n");
  EXPECT_EQ(test_support::readFile(folder.path() / "data/RP"),
            test_support::readFile(fs::path(TALLOWAY_SOURCE) / "samples/RP"));
  const std::string csv = test_support::readFile(folder.path() / "out.csv");
  EXPECT_NE(csv.find("\r\n2028,65,63,2200,3100,"), std::string::npos) << csv;
  EXPECT_EQ(launchReport(folder, arguments), 0);
  EXPECT_EQ(test_support::readFile(folder.path() / "errors"), "");
}

TEST(Launcher, HelpIsTheUsageWithStatus0AndAnUnknownCommandStatus64) {
  test_support::ScratchFolder folder;
  const auto launch = [&](const std::string& argument) {
    const std::string command = "cd '" + folder.path().string() + "' && '" + TALLOWAY_SOURCE +
                                "/talloway' " + argument + " >out 2>errors </dev/null";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  EXPECT_EQ(launch("--help"), 0);
  EXPECT_EQ(test_support::readFile(folder.path() / "out").rfind("usage: ./talloway ", 0), 0u);
  EXPECT_EQ(test_support::readFile(folder.path() / "errors"), "");
  EXPECT_EQ(launch("spam"), 64);
  EXPECT_EQ(test_support::readFile(folder.path() / "out"), "");
  EXPECT_EQ(test_support::readFile(folder.path() / "errors").rfind("usage: ./talloway ", 0), 0u);
}

}  // namespace
