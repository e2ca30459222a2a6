#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/screen.hpp"

namespace console {

// The lines that have left the TextWindow (scrolled off its top, or wiped by a clear), kept so
// that the terminal can show them again while the program waits for a key, and the view over
// them. The program's screen is only read: reading back changes nothing the program does.
class Scrollback : public ScreenObserver {
 public:
  static constexpr std::size_t kCapacity = 2000;
  static constexpr int kPage = Screen::kWindowRows - 1;  // one line of the last view stays
  static constexpr int kWheel = 3;
  static const std::string kHint;

  // Internal key texts for the mouse wheel; no key of the keyboard has these scan codes.
  static const std::string kWheelUp;
  static const std::string kWheelDown;

  void rowScrolledOff(const Screen::Row& row) override { keep(row); }
  // Every row down to the last one with text on it: earlier screens can be paged back to, and
  // a clear of a blank screen keeps nothing.
  void clearing(const Screen& screen) override;

  std::size_t size() const { return count_; }
  // How many lines above the live TextWindow the view starts; 0 is the live screen.
  std::size_t offset() const { return offset_; }
  bool live() const { return offset_ == 0; }
  void toLive() { offset_ = 0; }

  // Takes the keys that move the view and returns true for them: PgUp, PgDn, Up, Down and the
  // wheel always (the programs ignore them), Home and End only while the view is scrolled back
  // (the line entry uses them). Any other key returns the view to the live screen and is the
  // program's.
  bool takeKey(const std::string& key);

  // What the terminal shows: the live screen, or while scrolled back the view over the kept
  // lines and the live TextWindow, with the hint on row 25.
  Screen::Cells shown(const Screen& screen) const;

 private:
  void keep(const Screen::Row& row);
  // Line i of the kept lines, 0 the oldest.
  const Screen::Row& line(std::size_t i) const { return lines_[(first_ + i) % lines_.size()]; }
  void scrollBack(long lines);

  std::vector<Screen::Row> lines_;  // a ring of up to kCapacity lines
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  std::size_t offset_ = 0;
};

}  // namespace console
