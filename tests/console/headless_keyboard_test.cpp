#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "console/run_time_failure.hpp"
#include "console/terminal/headless.hpp"

namespace console {
namespace {

// The read end of a pipe holding the bytes; the write end stays open unless `closed`.
class KeyPipe {
 public:
  KeyPipe(const std::string& bytes, bool closed) {
    EXPECT_EQ(::pipe(ends_), 0);
    EXPECT_EQ(::write(ends_[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    if (closed) closeWriteEnd();
  }
  ~KeyPipe() {
    ::close(ends_[0]);
    closeWriteEnd();
  }
  int readEnd() const { return ends_[0]; }

 private:
  void closeWriteEnd() {
    if (ends_[1] >= 0) ::close(ends_[1]);
    ends_[1] = -1;
  }
  int ends_[2] = {-1, -1};
};

TEST(HeadlessKeyboard, BytesBecomeKeyTexts) {
  // Enters: 13 10 | 10 | 13 | 13 10.
  const std::string bytes{'a', 0, 75, 13, 10, 10, 13, 13, 10, 0, 59, 'B'};
  KeyPipe pipe(bytes, true);
  HeadlessKeyboard keyboard(pipe.readEnd());
  const std::string enter(1, keys::kEnter);
  const std::vector<std::string> expected = {"a",   keys::kLeft,           enter, enter, enter,
                                             enter, std::string{'\0', 59}, "B"};
  for (const std::string& key : expected) EXPECT_EQ(keyboard.waitKey(), key);
  EXPECT_EQ(keyboard.pollKey(), "");
  EXPECT_THROW(keyboard.waitKey(), KeysExhausted);
}

TEST(HeadlessKeyboard, PollReturnsAtOnceWhenNoKeyIsWaiting) {
  KeyPipe pipe("x", false);
  HeadlessKeyboard keyboard(pipe.readEnd());
  EXPECT_EQ(keyboard.pollKey(), "x");
  EXPECT_EQ(keyboard.pollKey(), "");
}

TEST(HeadlessKeyboard, ByteThreeIsTheBreakKey) {
  KeyPipe pipe(std::string{'a', 3}, true);
  HeadlessKeyboard keyboard(pipe.readEnd());
  EXPECT_EQ(keyboard.waitKey(), "a");
  try {
    keyboard.pollKey();
    FAIL() << "no break";
  } catch (const RunTimeFailure& failure) {
    EXPECT_STREQ(failure.what(), "*Break*");
  }
}

TEST(HeadlessKeyboard, BreakCheckTakesTheBreakAndKeepsOtherKeysInOrder) {
  const std::string enter(1, keys::kEnter);
  KeyPipe pipe(std::string{3}, true);
  HeadlessKeyboard breaking(pipe.readEnd());
  EXPECT_THROW(breaking.checkBreak(), RunTimeFailure);

  // A key met by the check is the next key of a wait; a break behind it waits its turn.
  KeyPipe typedAhead(std::string{'n', 13, 10, 3}, true);
  HeadlessKeyboard keyboard(typedAhead.readEnd());
  keyboard.checkBreak();
  keyboard.checkBreak();
  EXPECT_EQ(keyboard.pollKey(), "n");
  keyboard.checkBreak();
  EXPECT_EQ(keyboard.waitKey(), enter);
  EXPECT_THROW(keyboard.checkBreak(), RunTimeFailure);

  // At the end of the input, or with no byte waiting, the check returns and a wait still
  // finds no key.
  KeyPipe ended("", true);
  HeadlessKeyboard atEnd(ended.readEnd());
  atEnd.checkBreak();
  atEnd.checkBreak();
  EXPECT_THROW(atEnd.waitKey(), KeysExhausted);
  KeyPipe open("", false);
  HeadlessKeyboard waiting(open.readEnd());
  waiting.checkBreak();
  EXPECT_EQ(waiting.pollKey(), "");
}

}  // namespace
}  // namespace console
