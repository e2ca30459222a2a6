// Another save of the same file starting at the very moment a save renames its temporary must
// not take that temporary for one left by a killed save. The rename below runs that other
// save's clean-up first, then renames as the C library would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <set>
#include <string>

#include "console/save_temporary.hpp"
#include "console/saved_file.hpp"
#include "tests/support/scratch_folder.hpp"

namespace {

std::string gFolder;  // the folder whose saves are watched, set by the test
int gRenames = 0;

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  if (!gFolder.empty()) {
    ++gRenames;
    console::removeStaleTemporaries(gFolder, "out");
  }
  return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

using test_support::ScratchFolder;

TEST(SavedFileAtItsRename, AnotherSaveStartingThenLeavesTheTemporaryAlone) {
  ScratchFolder folder;
  // A file of mode 0200 looks like a temporary to the clean-up even after its mode is set, so
  // only the temporary's lock can keep it.
  for (const mode_t mode : {0644, 0200}) {
    SCOPED_TRACE(mode);
    folder.write("out", "old");
    ::chmod((folder / "out").c_str(), mode);
    gFolder = folder.path();
    gRenames = 0;
    console::saveFile(folder / "out", "new");
    gFolder.clear();
    EXPECT_EQ(gRenames, 1);
    ::chmod((folder / "out").c_str(), 0644);
    EXPECT_EQ(folder.read("out"), "new");
    EXPECT_EQ(folder.names(), std::set<std::string>{"out"});
  }
}

}  // namespace
