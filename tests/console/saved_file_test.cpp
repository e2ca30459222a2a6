/*
 * Checks that a save gathers its bytes in a temporary, puts them in the old file's place at commit
 * and changes nothing when it is dropped before that. The tests write through write(), through
 * temporaryName() or in one go with saveFile(), then read the scratch folder back. Its list of
 * names shows whether a temporary stayed behind.
 */
#include "console/saved_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <string>

#include "tests/support/failure_of.hpp"
#include "tests/support/scratch_folder.hpp"

namespace console {
namespace {

using test_support::failureOf;
using test_support::ScratchFolder;

TEST(SavedFile, BytesInManyPiecesOfEverySizeArriveWholeAndInOrder) {
  ScratchFolder folder;
  folder.write("out", "old");
  std::string expected;
  SavedFile file(folder / "out");
  // Pieces below, at and far above the size the save writes at once.
  for (std::size_t size : {1u, 700u, 65535u, 65536u, 3u, 300000u, 12u}) {
    // The letter follows from the size, for example 700 % 26 = 24 gives 'y', which marks where a
    // piece went.
    const std::string piece(size, char('a' + size % 26));
    file.write(piece);
    expected += piece;
  }
  EXPECT_EQ(folder.read("out"), "old");
  file.commit();
  EXPECT_EQ(folder.read("out"), expected);
  EXPECT_EQ(folder.names(), std::set<std::string>{"out"});
}

TEST(SavedFile, ASaveNotCommittedLeavesTheOldFileAndNoTemporary) {
  ScratchFolder folder;
  folder.write("out", "old");
  {
    SavedFile file(folder / "out");
    file.write(std::string(200000, 'x'));  // already partly in the temporary
  }
  EXPECT_EQ(folder.read("out"), "old");
  EXPECT_EQ(folder.names(), std::set<std::string>{"out"});
}

TEST(SavedFile, ALibraryMayWriteTheTemporaryByName) {
  ScratchFolder folder;
  folder.write("chart", "old");
  ::chmod((folder / "chart").c_str(), 0640);
  SavedFile file(folder / "chart");
  // The stream has no name and closes at the end of this statement, so its bytes have reached the
  // temporary before commit() runs.
  std::ofstream(file.temporaryName(), std::ios::binary) << "new";
  file.commit();
  EXPECT_EQ(folder.read("chart"), "new");
  struct stat status {};
  ::stat((folder / "chart").c_str(), &status);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(SavedFile, SaveFileRefusesWhatIsNotARegularFile) {
  ScratchFolder folder;
  ::mkfifo((folder / "fifo").c_str(), 0600);
  EXPECT_EQ(failureOf([&] { saveFile(folder / "fifo", "x"); }), "Path/File access error");
  EXPECT_EQ(failureOf([&] { saveFile("/dev/null", "x"); }), "Path/File access error");
  EXPECT_EQ(failureOf([&] { saveFile(folder / "gone/out", "x"); }), "Path not found");
}

}  // namespace
}  // namespace console
