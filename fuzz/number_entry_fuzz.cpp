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

// What a value file holds for a number reads back as a number. Its text is written the same
// way again, except just above a power of ten, where seven digits cannot tell the floats apart
// (1.0000002E+28 is written 1E+28, which reads as the float nearest 10^28, 9.999999E+27); the
// text written then is a fixed point.
void checkValueText(float value) {
  if (!std::isfinite(value)) return;
  const std::string text = console::valueText(value);
  const console::NumberScan scan = console::scanNumber(text);
  require(scan.found && scan.length == text.size());
  const std::string again = console::valueText(console::leadingNumber(text));
  if (again != text) {
    require(text.find_first_not_of("-.0") == text.find('1') &&
            text.find_first_not_of('0', text.find('1') + 1) >= text.find('E'));
    require(console::valueText(console::leadingNumber(again)) == again);
  }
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
