// Two programs at work in the same folder at the same moment, many times over: a data file is
// always one whole version of one of them (also to a reader looking while they save), no
// temporary file is left, and a shared printer file holds whole lines only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/fault_run.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

using test_support::ScratchFolder;

const std::string kOrbek = ORBEK_PATH;
const std::string kZovoda = ZOVODA_PATH;
constexpr int kRounds = 40;

// Starts the program headless in the folder with the keys of the script file given; its
// screen dump is not needed.
pid_t start(const std::string& program, const ScratchFolder& folder, const std::string& script) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.path().c_str()) != 0) ::_exit(101);
    const int keys = ::open(script.c_str(), O_RDONLY);
    const int nothing = ::open("/dev/null", O_WRONLY);
    if (keys < 0 || nothing < 0) ::_exit(102);
    ::dup2(keys, STDIN_FILENO);
    ::dup2(nothing, STDOUT_FILENO);
    ::execl(program.c_str(), program.c_str(), nullptr);
    ::_exit(103);
  }
  return child;
}

// The inventory of five screens with one amount as the first item, saved as file 1.
std::string saveOneWith(const std::string& amount) {
  std::string keys = " 1 " + amount + "\r";
  keys += std::string(7, '\r');
  for (int items : {8, 9, 7, 5}) keys += std::string(items + 1, '\r');
  return keys + "y\r1\r";
}

// zovoda's first data entry of a married household retiring in the year given, saved as "RP".
std::string saveRpFrom(const std::string& year) {
  return " cn\r" + year + "\r65\ry\r62\r4\rm\r\r" + "y\rm\r63\r\r" +
         "1000\r500\r200\r100000\r50000\r25000\r\r" + "i\r6\r3\r\r" + "y\ri\rh\r\r" + "y\r";
}

struct Contender {
  std::string program;
  std::string keys;
};

// What each contender leaves in the file when it runs alone.
std::vector<std::string> versionsAlone(const std::vector<Contender>& contenders,
                                       const std::string& file) {
  std::vector<std::string> versions;
  for (const Contender& contender : contenders) {
    ScratchFolder folder;
    test_support::runIn(contender.program, folder.path(), contender.keys);
    versions.push_back(folder.read(file));
  }
  return versions;
}

// Runs the contenders at once, round after round, reading the file while they work. Returns
// the problems seen.
std::vector<std::string> race(const std::vector<Contender>& contenders, const std::string& file) {
  const std::vector<std::string> versions = versionsAlone(contenders, file);
  std::vector<std::string> problems;
  for (const std::string& version : versions) {
    if (version.empty()) problems.push_back("a contender alone saved nothing");
  }
  if (std::set<std::string>(versions.begin(), versions.end()).size() != versions.size()) {
    problems.push_back("the contenders save the same version");
  }
  const auto isWhole = [&versions](const std::string& bytes) {
    return std::find(versions.begin(), versions.end(), bytes) != versions.end();
  };
  ScratchFolder folder;
  std::vector<std::string> scripts;
  for (std::size_t i = 0; i < contenders.size(); ++i) {
    scripts.push_back(folder / (".keys" + std::to_string(i)));
    folder.write(".keys" + std::to_string(i), contenders[i].keys);
  }
  std::set<std::string> expectedNames{file};
  for (std::size_t i = 0; i < contenders.size(); ++i)
    expectedNames.insert(".keys" + std::to_string(i));

  for (int round = 0; round < kRounds && problems.empty(); ++round) {
    std::vector<pid_t> running;
    for (std::size_t i = 0; i < contenders.size(); ++i) {
      running.push_back(start(contenders[i].program, folder, scripts[i]));
    }
    while (!running.empty()) {
      const std::string seen = folder.read(file);
      if (!seen.empty() && !isWhole(seen)) {
        problems.push_back("round " + std::to_string(round) + ": a reader saw a torn file");
      }
      int status = 0;
      const pid_t ended = ::waitpid(-1, &status, WNOHANG);
      if (ended > 0) {
        running.erase(std::remove(running.begin(), running.end(), ended), running.end());
        // Each run saves and then waits for keys that never come.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 2) {
          problems.push_back("round " + std::to_string(round) + ": a run ended with " +
                             std::to_string(status));
        }
      }
    }
    if (!isWhole(folder.read(file))) {
      problems.push_back("round " + std::to_string(round) + ": the file is not one version");
    }
    if (folder.names() != expectedNames) {
      problems.push_back("round " + std::to_string(round) + ": files left behind");
    }
  }
  return problems;
}

TEST(Concurrency, TwoOrbeksSavingOneAtOnceLeaveOneWholeVersion) {
  const std::vector<std::string> problems =
      race({{kOrbek, saveOneWith("1111")}, {kOrbek, saveOneWith("2222.5")}}, "ONE");
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(Concurrency, TwoZovodasSavingRpAtOnceLeaveOneWholeVersion) {
  const std::vector<std::string> problems =
      race({{kZovoda, saveRpFrom("1995")}, {kZovoda, saveRpFrom("1999")}}, "RP");
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// Two reports printed to one printer file at once may take turns line by line, but every line
// is a whole line of one of them.
TEST(Concurrency, TwoReportsToOnePrinterFileKeepTheirLinesWhole) {
  ScratchFolder folder;
  folder.write("ONE", test_support::netWorthFile("1234.5"));
  folder.write(".keys", " 21\r1993\rSMITH\rn\r   y\r");
  const auto linesOf = [](const std::string& bytes) {
    std::multiset<std::string> lines;
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
      lines.insert(bytes.substr(start, end - start));
    }
    return lines;
  };
  const pid_t alone = start(kOrbek, folder, folder / ".keys");
  ::waitpid(alone, nullptr, 0);
  const std::string report = folder.read("PRINTER.TXT");
  ASSERT_FALSE(report.empty());
  const std::multiset<std::string> once = linesOf(report);
  std::multiset<std::string> expected = once;
  expected.insert(once.begin(), once.end());

  for (int round = 0; round < kRounds / 4; ++round) {
    folder.write("PRINTER.TXT", "");
    const pid_t first = start(kOrbek, folder, folder / ".keys");
    const pid_t second = start(kOrbek, folder, folder / ".keys");
    ::waitpid(first, nullptr, 0);
    ::waitpid(second, nullptr, 0);
    const std::string both = folder.read("PRINTER.TXT");
    ASSERT_EQ(both.size(), 2 * report.size()) << "round " << round;
    ASSERT_EQ(linesOf(both), expected) << "round " << round;
  }
}

}  // namespace
