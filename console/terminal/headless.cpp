#include "console/terminal/headless.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "console/run_time_failure.hpp"

namespace console {

std::optional<unsigned char> HeadlessKeyboard::nextByte(bool block) {
  if (inputEnded_) {
    if (block) throw KeysExhausted();
    return std::nullopt;
  }
  if (!block) {
    pollfd ready{descriptor_, POLLIN, 0};
    if (::poll(&ready, 1, 0) <= 0) return std::nullopt;
  }
  unsigned char byte = 0;
  for (;;) {
    const ssize_t n = ::read(descriptor_, &byte, 1);
    if (n == 1) return byte;
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) inputEnded_ = true;
    if (block) throw KeysExhausted();
    return std::nullopt;
  }
}

std::optional<std::string> HeadlessKeyboard::nextKey(bool block) {
  for (;;) {
    const auto byte = nextByte(block);
    if (!byte) return std::nullopt;
    const bool pairedLineFeed = afterCarriageReturn_ && *byte == 10;
    afterCarriageReturn_ = *byte == 13;
    if (pairedLineFeed) continue;
    if (*byte == 3) throw RunTimeFailure(failure::kBreak);
    if (*byte == 10 || *byte == 13) return std::string(1, keys::kEnter);
    if (*byte == 0) {
      // The scan code always follows; wait for it even when only polling.
      const auto scan = nextByte(true);
      return std::string{'\0', char(*scan)};
    }
    return std::string(1, char(*byte));
  }
}

std::string HeadlessKeyboard::pollKey() {
  if (kept_) return *std::exchange(kept_, std::nullopt);
  return nextKey(false).value_or("");
}

std::string HeadlessKeyboard::waitKey() {
  if (kept_) return *std::exchange(kept_, std::nullopt);
  return *nextKey(true);
}

// Keys typed ahead keep their order: a break behind a kept key waits its turn.
void HeadlessKeyboard::checkBreak() {
  if (!kept_) kept_ = nextKey(false);
}

int HeadlessKeyboard::waitPrinter(std::span<pollfd> descriptors, int timeoutMilliseconds) {
  checkBreak();
  // Once a key is kept, it waits for its prompt: then only the printer is watched.
  const bool watchKeys = !kept_ && !inputEnded_;
  std::vector<pollfd> watched(descriptors.begin(), descriptors.end());
  if (watchKeys) watched.push_back({descriptor_, POLLIN, 0});
  const int polled = ::poll(watched.data(), watched.size(), timeoutMilliseconds);
  int ready = 0;
  for (std::size_t i = 0; i < descriptors.size(); ++i) {
    descriptors[i].revents = polled < 0 ? 0 : watched[i].revents;
    if (descriptors[i].revents != 0) ++ready;
  }
  if (watchKeys && polled > 0 && watched.back().revents != 0) checkBreak();
  return ready;
}

std::string screenDump(const Screen& screen) {
  std::string dump;
  for (int row = 1; row <= Screen::kRows; ++row) dump += screen.rowText(row) + "\n";
  return dump;
}

std::string colorDump(const Screen& screen) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string dump;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Color color = screen.cell(row, column).color;
      dump += kHex[color.foreground & 15];
      dump += kHex[color.background & 15];
    }
    dump += "\n";
  }
  return dump;
}

}  // namespace console
