// Arbitrary text through the number syntax of line entry and the text entry; the first four
// bytes also as a float through its printed text and back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/line_entry.hpp"
#include "console/number_text.hpp"
#include "console/value_file.hpp"

namespace {

void require(bool condition) {
  if (!condition) __builtin_trap();
}

void checkEntries(std::string_view text) {
  const console::NumberScan scan = console::scanNumber(text);
  require(scan.length <= text.size());
  require(scan.found == (scan.length > 0));

  const console::NumberEntry entry = console::parseNumberEntry(text);
  require(!(entry.value && entry.overflow));
  require(!entry.value || std::isfinite(*entry.value));

  const auto textEntry = console::parseTextEntry(text);
  require(!textEntry || textEntry->size() <= text.size());

  require(std::isfinite(console::leadingNumber(text)));
}

// What a value file holds for a number reads back as a number that is written the same way.
void checkValueText(float value) {
  if (!std::isfinite(value)) return;
  const std::string text = console::valueText(value);
  const console::NumberScan scan = console::scanNumber(text);
  require(scan.found && scan.length == text.size());
  require(console::valueText(console::leadingNumber(text)) == text);
  const std::string shown = console::numberToText(value);
  require(shown.size() == text.size() + (value < 0 ? 0 : 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  checkEntries(std::string_view(reinterpret_cast<const char*>(data), size));
  if (size >= sizeof(float)) {
    float value;
    std::memcpy(&value, data, sizeof value);
    checkValueText(value);
  }
  return 0;
}
