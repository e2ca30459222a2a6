/*
 * Checks files that hold one number a line: the text written, the rules for reading it back, the
 * message for each kind of failure and what a save leaves on disk. Values go out through
 * writeValueFile() or a ValueFileWriter, which replaces the old file only at close(), and come
 * back through readValueFile() or a ValueFileReader. Failures are compared as message texts caught
 * by failureOf(). Most tests also list the folder, since a save must leave no temporary, whether
 * it succeeds or fails. The last two tests need a small file system of their own and are skipped
 * where it cannot be mounted.
 */
#include "console/value_file.hpp"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/run_time_failure.hpp"
#include "tests/support/failure_of.hpp"
#include "tests/support/scratch_folder.hpp"

namespace console {
namespace {

namespace fs = std::filesystem;

using test_support::failureOf;
using test_support::ScratchFolder;

TEST(ValueFile, WritesOneValueALineWithCrLf) {
  ScratchFolder folder;
  // Covers the forms of the text: no zero before the point, whole numbers without a point, and an
  // exponent once seven digits are not enough, so 12345678 becomes 1.234568E+07.
  const float values[] = {0.0f, 0.5f, -0.5f, 1025.0f, 12345678.0f};
  writeValueFile(folder / "ONE", values);
  EXPECT_EQ(folder.read("ONE"), "0\r\n.5\r\n-.5\r\n1025\r\n1.234568E+07\r\n");
  EXPECT_EQ(folder.names(), std::set<std::string>{"ONE"});
}

TEST(ValueFile, ReadingRules) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<float> values;  // then "Input past end of file"
  };
  // A line without a number still counts as a value and gives 0, but blanks after the last line
  // end give none. A number beyond single precision also reads as 0 and does not fail. The
  // literals with Ctrl+Z are split because a hex escape takes in all hex digits that follow, and
  // "\x1a9" would be read as one character.
  const Case cases[] = {
      {"leading blanks", "   5\r\n  -2.5\r\n", {5.0f, -2.5f}},
      {"commas separate values", "1,2\r\n3 , 4\r\n", {1.0f, 2.0f, 3.0f, 4.0f}},
      {"Ctrl+Z ends the file",
       "7\r\n8\x1a"
       "9\r\n",
       {7.0f, 8.0f}},
      {"last line without line end", "4\r\n5", {4.0f, 5.0f}},
      {"line feeds alone", "4\n5\n", {4.0f, 5.0f}},
      {"text after a number", "12abc\r\n", {12.0f}},
      {"letters", "abc\r\n1\r\n", {0.0f, 1.0f}},
      {"empty and blank lines", "\r\n   \r\n6\r\n", {0.0f, 0.0f, 6.0f}},
      {"number syntax", "1.234568E+07\r\n-.5\r\n&H10\r\n2D2\r\n", {12345680.0f, -0.5f, 16, 200}},
      {"a value beyond single precision", "1E39\r\n", {0.0f}},
      {"empty file", "", {}},
      {"only a Ctrl+Z",
       "\x1a"
       "5\r\n",
       {}},
      {"trailing blanks", "3\r\n   ", {3.0f}},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    folder.write("RP", c.content);
    ValueFileReader reader(folder / "RP");
    for (float expected : c.values) EXPECT_EQ(reader.readValue(), expected) << c.name;
    // One read more than there are values must fail, which also shows that the reader found no
    // extra value.
    EXPECT_EQ(failureOf([&] { reader.readValue(); }), "Input past end of file") << c.name;
  }
}

TEST(ValueFile, ReadsBackWhatWasWrittenToSevenDigits) {
  struct Case {
    float written;
    float read;
  };
  // Seven digits do not always bring back the same number: 12345678 returns as 12345680. FLT_MAX
  // is cut to 3.402823E+38, just below the limit, so it can still be read.
  const Case cases[] = {
      {0.0f, 0.0f},
      {0.5f, 0.5f},
      {-0.5f, -0.5f},
      {0.1f, 0.1f},
      {123456.7f, 123456.7f},
      {1234567.0f, 1234567.0f},
      {12345678.0f, 12345680.0f},
      {1.0f / 3.0f, 0.3333333f},
      {-2.0f / 3.0f, -0.6666667f},
      {0.00000015f, 0.00000015f},
      {FLT_MAX, 3.402823e38f},
      {FLT_TRUE_MIN, 1.401298e-45f},
  };
  std::vector<float> written;
  for (const Case& c : cases) written.push_back(c.written);
  ScratchFolder folder;
  writeValueFile(folder / "TWO", written);
  const std::vector<float> read = readValueFile(folder / "TWO", std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(read[i], cases[i].read) << "written " << cases[i].written;
  }
}

TEST(ValueFile, FailuresGiveTheSystemMessages) {
  // Longer than the 255 bytes that common Linux file systems allow for a name.
  const std::string longName(300, 'N');
  struct Case {
    const char* name;
    std::string file;
    bool writing;
    const char* message;
  };
  // The system reports ENOENT for a missing file and for a missing folder alike, so the two
  // messages can only come from a further look at the folder.
  const Case cases[] = {
      {"missing file", "ONE", false, "File not found"},
      {"missing folder", "gone/ONE", false, "Path not found"},
      {"missing folder", "gone/ONE", true, "Path not found"},
      {"a file as folder", "FILE/ONE", false, "Path not found"},
      {"a file as folder", "FILE/ONE", true, "Path not found"},
      {"a folder name", "FOLDER", false, "Path/File access error"},
      {"a folder name", "FOLDER", true, "Path/File access error"},
      {"a name too long", longName, false, "Bad file name"},
      {"a name too long", longName, true, "Bad file name"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    folder.write("FILE", "1\r\n");
    fs::create_directory(folder.path() / "FOLDER");
    const std::string path = folder / c.file;
    const float value = 1.0f;
    const std::string message = failureOf([&] {
      if (c.writing) {
        writeValueFile(path, std::span(&value, 1));
      } else {
        readValueFile(path, 1);
      }
    });
    EXPECT_EQ(message, c.message) << c.name << (c.writing ? ", writing" : ", reading");
    // A failed save must leave neither a new file nor a temporary, and a failed read must not
    // create the file it looked for.
    EXPECT_EQ(folder.names(), (std::set<std::string>{"FILE", "FOLDER"})) << c.name;
  }
}

TEST(ValueFile, FailureMessagesOfSystemErrors) {
  struct Case {
    int error;
    const char* message;
  };
  // Tests the table from error numbers to messages alone, without a path to look at. That is why
  // ENOENT is always "File not found" here, while a real save into a missing folder says "Path not
  // found".
  const Case cases[] = {
      {ENOENT, "File not found"},
      {ENOTDIR, "Path not found"},
      {EISDIR, "Path/File access error"},
      {EACCES, "Path/File access error"},
      {EROFS, "Permission denied"},
      {ENOSPC, "Disk full"},
      {EDQUOT, "Disk full"},
      {EFBIG, "Disk full"},
      {EMFILE, "Too many files"},
      {ENFILE, "Too many files"},
      {ENAMETOOLONG, "Bad file name"},
      {EIO, "Device I/O error"},
      {ENXIO, "Device unavailable"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(fileFailureMessage(c.error), c.message) << std::strerror(c.error);
  }
}

TEST(ValueFile, SaveIntoAFolderThatVanishedMidwayIsAMissingPath) {
  ScratchFolder folder;
  fs::create_directory(folder.path() / "data");
  // Opening the writer and writing a value succeed while the folder still exists. The loss is
  // reported by close(), the step that puts the file in place.
  ValueFileWriter writer(folder / "data/ONE");
  writer.writeValue(1.0f);
  fs::remove_all(folder.path() / "data");
  EXPECT_EQ(failureOf([&] { writer.close(); }), "Path not found");
  EXPECT_TRUE(folder.names().empty());
}

TEST(ValueFile, CurrentFolderThatVanishedIsAMissingPath) {
  ScratchFolder folder;
  fs::create_directory(folder.path() / "data");
  // The child moves into this folder and removes it, so the relative name "ONE" has no folder to
  // be found in. Exit code 3 means that this setup failed. std::_Exit runs no destructors, so the
  // child does not run the one of the scratch folder that the parent still uses. The results
  // travel through stderr, where the parent matches them.
  const std::string data = folder / "data";
  // The current folder belongs to the whole process: change it in a child only.
  EXPECT_EXIT(
      {
        if (::chdir(data.c_str()) != 0 || ::rmdir(data.c_str()) != 0) std::_Exit(3);
        const float value = 1.0f;
        const std::string writing = failureOf([&] { writeValueFile("ONE", std::span(&value, 1)); });
        const std::string reading = failureOf([] { readValueFile("ONE", 1); });
        std::fprintf(stderr, "writing: %s, reading: %s\n", writing.c_str(), reading.c_str());
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "writing: Path not found, reading: Path not found");
}

TEST(ValueFile, WriterDroppedBeforeCloseLeavesNoTrace) {
  ScratchFolder folder;
  folder.write("ONE", "1\r\n2\r\n");
  {
    // The writer goes out of scope without close(), which has to discard the value already written
    // and keep the old two lines.
    ValueFileWriter writer(folder / "ONE");
    writer.writeValue(3.0f);
  }
  EXPECT_EQ(folder.read("ONE"), "1\r\n2\r\n");
  EXPECT_EQ(folder.names(), std::set<std::string>{"ONE"});
}

TEST(ValueFile, NewFileFollowsTheUmaskAndASavedFileKeepsItsMode) {
  ScratchFolder folder;
  // With this mask a new file gets 0666 less 022, which is 0644. The mask belongs to the whole
  // process, so it is put back before the checks.
  const mode_t previous = ::umask(022);
  const float value = 1.0f;
  writeValueFile(folder / "NEW", std::span(&value, 1));
  folder.write("OLD", "2\r\n");
  // 0600 differs from what the mask would give, so the later check can tell a kept mode from a
  // fresh one.
  fs::permissions(folder.path() / "OLD", fs::perms::owner_read | fs::perms::owner_write);
  writeValueFile(folder / "OLD", std::span(&value, 1));
  ::umask(previous);
  const auto modeOf = [&](const char* name) {
    return fs::status(folder.path() / name).permissions() & fs::perms::mask;
  };
  EXPECT_EQ(modeOf("NEW"), fs::perms(0644));
  EXPECT_EQ(modeOf("OLD"), fs::perms(0600));
  EXPECT_EQ(folder.read("OLD"), "1\r\n");
}

// A save through a symbolic link replaces the file the link leads to, in that file's folder,
// and the link stays; a dangling link gets its file.
TEST(ValueFile, SaveThroughALinkReplacesItsTargetAndKeepsTheLink) {
  // A leading '@' in what a link holds stands for the scratch folder, whose path is known only at
  // run time. Other targets are relative to the folder of the link itself, so "DATA" in other/LINK
  // means other/DATA.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it holds
    std::string target;                                      // the file replaced
    bool targetExists;
  } const cases[] = {
      {"link to another folder", {{"RP", "other/RP"}}, "other/RP", true},
      {"absolute link", {{"RP", "@/other/DATA"}}, "other/DATA", true},
      {"link to a link", {{"RP", "other/LINK"}, {"other/LINK", "DATA"}}, "other/DATA", true},
      {"dangling link", {{"RP", "other/NEW"}}, "other/NEW", false},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    fs::create_directory(folder.path() / "other");
    // For the dangling link only the folder exists, and the save has to create the file there.
    if (c.targetExists) folder.write(c.target, "1\r\n");
    for (const auto& [link, target] : c.links) {
      // Dropping the first two characters turns "@/other/DATA" into "other/DATA", which is then
      // joined to the scratch folder.
      fs::create_symlink(target.starts_with('@') ? folder / target.substr(2) : target,
                         folder.path() / link);
    }
    const float value = 5.0f;
    writeValueFile(folder / "RP", std::span(&value, 1));
    EXPECT_EQ(folder.read(c.target), "5\r\n") << c.name;
    for (const auto& [link, target] : c.links) {
      EXPECT_TRUE(fs::is_symlink(folder.path() / link)) << c.name << ": " << link;
    }
    // The folder of the first link must hold nothing new: neither a regular file in place of RP
    // nor a temporary.
    std::set<std::string> names = {"RP", "other"};
    EXPECT_EQ(folder.names(), names) << c.name;
    // The expected names in the target's folder, with "other/" cut off by substr(6). For the link
    // to a link they are LINK and DATA.
    std::set<std::string> others;
    for (const auto& [link, target] : c.links) {
      if (link.starts_with("other/")) others.insert(link.substr(6));
    }
    others.insert(c.target.substr(6));
    EXPECT_EQ(folder.names("other"), others) << c.name;
  }
}

// A save keeps the mode, owner and group of the file it replaces, also when it is run by a
// user that may give files away (root) in someone else's folder.
TEST(ValueFile, SaveKeepsModeOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a file another user's";
  ScratchFolder folder;
  folder.write("ONE", "1\r\n");
  const std::string name = folder / "ONE";
  // The file now belongs to someone other than the user who saves. A replacement created by root
  // would belong to root unless the save hands it over.
  ASSERT_EQ(::chown(name.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
  const float value = 2.0f;
  writeValueFile(name, std::span(&value, 1));
  struct stat status {};
  ASSERT_EQ(::stat(name.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(folder.read("ONE"), "2\r\n");
}

// What is not a regular file is never replaced by one.
TEST(ValueFile, SaveOverASpecialFileIsRefused) {
  ScratchFolder folder;
  // Opening a FIFO for writing alone waits for a reader, so a save that simply opened it could
  // hang here.
  ASSERT_EQ(::mkfifo((folder / "ONE").c_str(), 0644), 0);
  // This name is a link, so the refusal has to depend on what the link leads to, a device, and the
  // link has to survive.
  fs::create_symlink("/dev/null", folder.path() / "TWO");
  const float value = 2.0f;
  for (const char* name : {"ONE", "TWO"}) {
    EXPECT_EQ(failureOf([&] { writeValueFile(folder / name, std::span(&value, 1)); }),
              "Path/File access error")
        << name;
  }
  EXPECT_TRUE(fs::is_fifo(folder.path() / "ONE"));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "TWO"));
  EXPECT_EQ(folder.names(), (std::set<std::string>{"ONE", "TWO"}));
}

// A small tmpfs on a folder of its own; tests that need one skip where mounting is not allowed.
class SmallFilesystemTest : public ::testing::Test {
 protected:
  // A skip here keeps the test body from running, but TearDown() still runs, so mounted_ is set
  // only after the mount has succeeded.
  void SetUp() override {
    mountPoint_ = folder_ / "mnt";
    fs::create_directory(mountPoint_);
    if (::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, "size=16k") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    mounted_ = true;
  }
  void TearDown() override {
    // Runs before folder_ is destroyed, so the scratch folder is no longer a mount point when it
    // goes. MNT_DETACH takes the mount out of the tree even if something still uses it.
    if (mounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
  }
  // Gives the full path for calls that need one, while read() and names() take names relative to
  // the mount.
  std::string at(const std::string& name) const { return folder_ / ("mnt/" + name); }
  std::string read(const std::string& name) const { return folder_.read("mnt/" + name); }
  std::set<std::string> names() const { return folder_.names("mnt"); }

  ScratchFolder folder_;
  std::string mountPoint_;
  bool mounted_ = false;
};

const std::string kOldFile = "1\r\n2\r\n3\r\n";

TEST_F(SmallFilesystemTest, FullDiskLeavesTheOldFileAndNoTemporary) {
  // The old file has to be in place before the filler takes the remaining space.
  std::ofstream(at("ONE"), std::ios::binary) << kOldFile;
  if (std::FILE* filler = std::fopen(at("filler").c_str(), "wb")) {
    // Without a buffer each character goes to the disk at once, so the loop ends at the first one
    // that no longer fits.
    std::setvbuf(filler, nullptr, _IONBF, 0);
    while (std::fputc('x', filler) != EOF) {
    }
    std::fclose(filler);
  }
  // Each value takes 10 bytes with its line end, "12345.67" and CR LF, so the save needs 810 bytes
  // on a disk that has none left.
  const std::vector<float> values(81, 12345.67f);
  EXPECT_EQ(failureOf([&] { writeValueFile(at("ONE"), values); }), "Disk full");
  EXPECT_EQ(read("ONE"), kOldFile);
  EXPECT_EQ(names(), (std::set<std::string>{"ONE", "filler"}));
}

TEST_F(SmallFilesystemTest, ReadOnlyDiskLeavesTheOldFile) {
  // Written first, because nothing can be created once the disk is read-only.
  std::ofstream(at("ONE"), std::ios::binary) << kOldFile;
  ASSERT_EQ(::mount(nullptr, mountPoint_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
      << std::strerror(errno);
  const float value = 9.0f;
  EXPECT_EQ(failureOf([&] { writeValueFile(at("ONE"), std::span(&value, 1)); }),
            "Permission denied");
  // Tried for a new name as well as for an existing file, since neither save may get as far as a
  // temporary on this disk.
  EXPECT_EQ(failureOf([&] { writeValueFile(at("TWO"), std::span(&value, 1)); }),
            "Permission denied");
  EXPECT_EQ(read("ONE"), kOldFile);
  EXPECT_EQ(names(), std::set<std::string>{"ONE"});
}

}  // namespace
}  // namespace console
