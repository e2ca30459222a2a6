#include "console/printing/printable_text.hpp"

namespace console {

namespace {

// The length of the UTF-8 character a byte starts, or 0 when it starts none.
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether the second byte may follow the first: no overlong forms, surrogates or code points
// above U+10FFFF, and no C1 control codes (U+0080 to U+009F).
bool secondFits(unsigned char lead, unsigned char second) {
  if (second < 0x80 || second > 0xBF) return false;
  switch (lead) {
    case 0xC2:
      return second >= 0xA0;
    case 0xE0:
      return second >= 0xA0;
    case 0xED:
      return second < 0xA0;
    case 0xF0:
      return second >= 0x90;
    case 0xF4:
      return second < 0x90;
    default:
      return true;
  }
}

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kBell = 0x07;
constexpr unsigned char kCancel = 0x18;
constexpr unsigned char kSubstitute = 0x1A;

bool startsString(unsigned char byte) {
  return byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_';
}

}  // namespace

// Whether the byte belongs to the escape sequence under way, moving on through it. A byte that
// cannot continue the sequence ends it and is taken as text (a line end after a cut-off control
// sequence is kept), except in a string, which only its terminator (or CAN, SUB) ends.
bool PrintableText::skipsEscape(unsigned char byte) {
  switch (escape_) {
    case Escape::kNone:
      if (byte != kEscape) return false;
      escape_ = Escape::kStart;
      return true;
    case Escape::kStart:
      if (byte == '[') {
        escape_ = Escape::kControl;
      } else if (startsString(byte)) {
        escape_ = Escape::kString;
      } else if (byte >= 0x20 && byte <= 0x2F) {
        escape_ = Escape::kIntermediate;
      } else if (byte >= 0x30 && byte <= 0x7E) {
        escape_ = Escape::kNone;
      } else if (byte != kEscape) {
        escape_ = Escape::kNone;
        return false;
      }
      return true;
    case Escape::kIntermediate:
      if (byte >= 0x20 && byte <= 0x2F) return true;
      escape_ = Escape::kNone;
      return (byte >= 0x30 && byte <= 0x7E) || skipsEscape(byte);
    case Escape::kControl:
      if (byte >= 0x40 && byte <= 0x7E) {
        escape_ = Escape::kNone;
        return true;
      }
      if (byte >= 0x20 && byte <= 0x3F) return true;  // parameter and intermediate bytes
      escape_ = Escape::kNone;
      return skipsEscape(byte);
    case Escape::kString:
      if (byte == kEscape) {
        escape_ = Escape::kStringEnd;
      } else if (byte == kBell || byte == kCancel || byte == kSubstitute) {
        escape_ = Escape::kNone;
      }
      return true;
    case Escape::kStringEnd:  // the ESC of ESC \, or of the next sequence
      escape_ = byte == '\\' ? Escape::kNone : Escape::kStart;
      return byte == '\\' || skipsEscape(byte);
  }
  return false;
}

void PrintableText::append(std::string_view bytes) {
  std::string joined;
  if (!partial_.empty()) {
    joined = partial_ + std::string(bytes);
    partial_.clear();
    bytes = joined;
  }
  for (std::size_t at = 0; at < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    if (skipsEscape(byte)) {
      ++at;
      continue;
    }
    if (byte == '\n' || byte == '\t' || (byte >= 0x20 && byte < 0x7F)) {
      keep(bytes.substr(at, 1));
      ++at;
      continue;
    }
    const std::size_t length = sequenceLength(byte);
    std::size_t whole = 1;
    while (length > 0 && whole < length && at + whole < bytes.size()) {
      const auto next = static_cast<unsigned char>(bytes[at + whole]);
      if (whole == 1 ? !secondFits(byte, next) : next < 0x80 || next > 0xBF) break;
      ++whole;
    }
    if (length > 0 && whole == length) {
      keep(bytes.substr(at, length));
      at += length;
    } else if (length > 0 && at + whole == bytes.size()) {
      partial_ = bytes.substr(at);
      return;
    } else {
      ++at;  // a control code or a byte of no character: left out
    }
  }
}

void PrintableText::keep(std::string_view character) {
  if (text_.size() + character.size() <= limit_) text_ += character;
}

}  // namespace console
