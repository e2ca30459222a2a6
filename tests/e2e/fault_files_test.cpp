// Data files that are not what a program wrote: garbage, cut short, empty, with huge lines or
// binary bytes. The reading rules of value files hold (blanks skipped, a comma or a line end
// ends a value, 12abc reads 12, letters read 0, Ctrl+Z ends the file) and nothing crashes: a
// file short of values ends the program with "Input past end of file".
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/fault_run.hpp"
#include "tests/e2e/harness.hpp"
#include "tests/support/sanitized.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

using test_support::runProgram;
using test_support::ScratchFolder;

const std::string kOrbek = ORBEK_PATH;
const std::string kZovoda = ZOVODA_PATH;

// Menu key 2 with file 1, the year and the name, every growth factor accepted as it is and
// the factors saved: the file is written again from the values read.
const std::string kReadAndSaveOne = " 21\r1994\rSMITH\ry\r" + std::string(36, '\r') + "y\r";

// One piece of a net worth file as it stands in the file, and the values it reads as, in the
// form a save writes them.
struct Piece {
  std::string bytes;
  std::vector<std::string> values;
};

TEST(FaultFiles, NetWorthFileOfOddLinesReadsByTheRules) {
  const std::string hugeTail(1 << 20, 'x');
  std::vector<Piece> pieces = {
      {"   7\r\n", {"7"}},
      {"12abc\r\n", {"12"}},
      {"letters\r\n", {"0"}},
      {"1,2\r\n", {"1", "2"}},
      {"3 , 4\r\n", {"3", "4"}},
      {"\t5\r\n", {"5"}},
      {"-.5\r\n", {"-.5"}},
      {"&H1F\r\n", {"31"}},
      {"1D3\r\n", {"1000"}},
      {"6\n", {"6"}},
      {"8\r", {"8"}},
      {"9" + hugeTail + "\r\n", {"9"}},
      {std::string(1 << 20, ' ') + "10\r\n", {"10"}},
      {std::string("\x01\x02\x7f\xff", 4) + "\r\n", {"0"}},
      {std::string("1\0"
                   "2",
                   3) +
           "\r\n",
       {"1"}},
  };
  std::string file;
  std::vector<std::string> expected;
  for (const Piece& piece : pieces) {
    file += piece.bytes;
    expected.insert(expected.end(), piece.values.begin(), piece.values.end());
  }
  // The rest of the 81 values plain; the last one without its line end.
  while (expected.size() < 81) {
    const std::string value = std::to_string(expected.size());
    file += value + (expected.size() == 80 ? "" : "\r\n");
    expected.push_back(value);
  }
  file +=
      "\x1a"
      "this follows the end of the file";

  ScratchFolder folder;
  folder.write("ONE", file);
  const test_support::Run run = runProgram(kOrbek, folder, kReadAndSaveOne);
  EXPECT_EQ(run.status, 2) << run.dump;
  std::string saved;
  for (const std::string& value : expected) saved += value + "\r\n";
  EXPECT_EQ(folder.read("ONE"), saved);
}

// A file short of values ends the program with "Input past end of file"; one with values
// enough, whatever they look like, is read whole and the program waits for the next answer.
TEST(FaultFiles, ShortGarbageAndBinaryFilesEndAsTheRulesSay) {
  std::string whole;
  for (int i = 0; i < 81; ++i) whole += "1\r\n";
  // Every byte value but Ctrl+Z, 128 times over in a scrambled order: values enough between
  // the separators among them.
  std::string binary;
  for (int i = 0; i < 256 * 128; ++i) {
    const int byte = (i * 167 + 13) % 256;
    binary += char(byte == 26 ? 0 : byte);
  }
  std::string hugeLines;
  for (int i = 0; i < 81; ++i) hugeLines += "-" + std::string(4000, '9') + "\r\n";
  const std::string commas(200, ',');
  const std::string pastEndOne = "Input past end of file in chooseNetWorthFile";
  const std::string pastEndRp = "Input past end of file in askForZovodamentFile";
  struct Case {
    const char* name;
    std::string program;
    std::string file;
    std::string bytes;
    std::string keys;
    std::string failure;  // the report line, or "" when the file reads whole
  } const cases[] = {
      {"empty ONE", kOrbek, "ONE", "", " 21\r", pastEndOne},
      {"ONE cut short", kOrbek, "ONE", whole.substr(0, whole.size() / 2), " 21\r", pastEndOne},
      {"TWO of blanks and line ends", kOrbek, "TWO", std::string(500, ' ') + "\r\n\r\n", " 22\r",
       pastEndOne},
      {"TWO ended early by Ctrl+Z", kOrbek, "TWO", "1\r\n2\r\n\x1a" + whole, " 22\r", pastEndOne},
      {"empty RP", kZovoda, "RP", "", " cy\r", pastEndRp},
      {"RP cut short", kZovoda, "RP", whole.substr(0, 30 * 3), " cy\r", pastEndRp},
      {"binary ONE", kOrbek, "ONE", binary, " 21\r", ""},
      {"ONE of huge numbers", kOrbek, "ONE", hugeLines, " 21\r", ""},
      {"ONE of commas", kOrbek, "ONE", commas, " 21\r", ""},
      {"binary RP", kZovoda, "RP", binary, " cy\r", ""},
      {"RP of huge numbers", kZovoda, "RP", hugeLines, " cy\r", ""},
      {"RP of commas", kZovoda, "RP", commas, " cy\r", ""},
  };
  for (const Case& test : cases) {
    ScratchFolder folder;
    folder.write(test.file, test.bytes);
    const test_support::Run run = runProgram(test.program, folder, test.keys);
    EXPECT_EQ(run.status, test.failure.empty() ? 2 : 1) << test.name << "\n" << run.dump;
    if (!test.failure.empty()) {
      EXPECT_NE(run.dump.find(test.failure), std::string::npos) << test.name << "\n" << run.dump;
    }
    EXPECT_EQ(folder.read(test.file), test.bytes) << test.name;
  }
}

// The address space a run may take: far above what the programs need, far below a file read
// whole. The sanitizers reserve more than that for their own bookkeeping, so they run without.
std::optional<rlim_t> memoryLimit() {
  if (test_support::kSanitized) return std::nullopt;
  return rlim_t(256) << 20;
}

void makeSparse(const std::filesystem::path& path, const std::string& start, off_t size) {
  test_support::writeFile(path, start);
  ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

void makeSocket(const std::filesystem::path& path) {
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(listener);
}

// What is not a regular file is refused like a folder, at once and whoever writes it; a file is
// read only as far as its values go, and one whose values never end within any sensible size
// is refused, all in little memory.
TEST(FaultFiles, SpecialAndEndlessFilesAreRefusedInLittleMemory) {
  constexpr off_t kHuge = off_t(3) << 29;  // 1.5 GB, all of it zero bytes but the start
  std::string whole;
  for (int i = 0; i < 81; ++i) whole += std::to_string(i) + "\r\n";
  const std::string refusedOne = "Path/File access error in chooseNetWorthFile";
  const std::string refusedRp = "Path/File access error in askForZovodamentFile";
  struct Case {
    const char* name;
    std::string program, file, keys;
    std::function<void(const std::filesystem::path&)> make;
    std::string failure;  // the report line, or "" when the file reads whole
  } const cases[] = {
      {"FIFO as ONE", kOrbek, "ONE", " 21\r", [](auto& p) { ::mkfifo(p.c_str(), 0644); },
       refusedOne},
      {"FIFO as RP", kZovoda, "RP", " cy\r", [](auto& p) { ::mkfifo(p.c_str(), 0644); }, refusedRp},
      {"RP a link to /dev/zero", kZovoda, "RP", " cy\r",
       [](auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, refusedRp},
      {"TWO a link to /dev/null", kOrbek, "TWO", " 22\r",
       [](auto& p) { std::filesystem::create_symlink("/dev/null", p); }, refusedOne},
      {"socket as TWO", kOrbek, "TWO", " 22\r", makeSocket, refusedOne},
      {"sparse ONE of zero bytes", kOrbek, "ONE", " 21\r",
       [&](auto& p) { makeSparse(p, "", kHuge); }, refusedOne},
      {"sparse RP after a value", kZovoda, "RP", " cy\r",
       [&](auto& p) { makeSparse(p, "1\r\n", kHuge); }, refusedRp},
      {"sparse tail after the values of ONE", kOrbek, "ONE", " 21\r",
       [&](auto& p) { makeSparse(p, whole, kHuge); }, ""},
  };
  test_support::RunSetting setting;
  setting.memoryLimit = memoryLimit();
  for (const Case& test : cases) {
    ScratchFolder folder;
    test.make(folder.path() / test.file);
    const test_support::FaultRun run =
        test_support::runIn(test.program, folder.path(), test.keys, setting);
    EXPECT_EQ(run.status, test.failure.empty() ? 2 : 1) << test.name << "\n" << run.dump;
    if (!test.failure.empty()) {
      EXPECT_NE(run.dump.find(test.failure), std::string::npos) << test.name << "\n" << run.dump;
    }
  }
}

}  // namespace
