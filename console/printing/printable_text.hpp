#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// What may be shown on a terminal of bytes from outside (a print command's output): line ends,
// tabs, printable ASCII and whole UTF-8 characters from U+00A0 on. Control codes (NUL, the ESC of
// an escape sequence, C1 codes) and bytes that are no UTF-8 are left out. Bytes may come in any
// pieces; a character cut between two pieces is kept whole. At most `limit` bytes of text are kept.
class PrintableText {
 public:
  explicit PrintableText(std::size_t limit) : limit_(limit) {}

  void append(std::string_view bytes);
  const std::string& text() const { return text_; }

 private:
  void keep(std::string_view character);

  std::size_t limit_;
  std::string text_;
  std::string partial_;  // the start of a character that the next piece may end
};

}  // namespace console
