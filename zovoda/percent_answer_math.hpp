#pragma once

#include <string_view>

namespace zovoda::entry {

// The percentage a typed answer starts with (after blanks), as a fraction; 0 when it starts with
// no number. A percentage beyond single precision throws RunTimeFailure("Overflow").
float percentAsFraction(std::string_view answer);

}  // namespace zovoda::entry
