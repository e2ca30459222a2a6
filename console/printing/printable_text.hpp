#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// What may be shown on a terminal of bytes from outside (a print command's output): line ends,
// tabs, printable ASCII and whole UTF-8 characters from U+00A0 on. Control codes (NUL, C1 codes),
// bytes that are no UTF-8 and whole escape sequences are left out: a control sequence (ESC [ to
// its final byte), a string (ESC ], ESC P, ESC X, ESC ^ or ESC _ to BEL or ESC \) and any other
// ESC with its intermediate and final bytes. Bytes may come in any pieces; a character or an
// escape sequence cut between two pieces is handled whole. At most `limit` bytes of text are kept.
class PrintableText {
 public:
  explicit PrintableText(std::size_t limit) : limit_(limit) {}

  void append(std::string_view bytes);
  const std::string& text() const { return text_; }

 private:
  enum class Escape { kNone, kStart, kIntermediate, kControl, kString, kStringEnd };

  bool skipsEscape(unsigned char byte);
  void keep(std::string_view character);

  std::size_t limit_;
  std::string text_;
  std::string partial_;            // the start of a character that the next piece may end
  Escape escape_ = Escape::kNone;  // where in an escape sequence the bytes are
};

}  // namespace console
