#pragma once

#include "zovoda/zovoda_state.hpp"

namespace zovoda {

inline constexpr const char* kZovodamentFileName = "RP";

// The 25 fields in slots 1 to 25; the other slots of the image are left as they are.
void recordToSlots(const ZovodamentRecord& record, ZovodamentSlots& slots);
ZovodamentRecord recordFromSlots(const ZovodamentSlots& slots);

// Replaces the record and the slot image by the contents of "RP"; nothing else is set.
// Throws RunTimeFailure for a missing, unreadable or short file.
void readZovodamentFile(ZovodaState& state);

// Replaces "RP" by the record and the unused slots as read (atomically).
void writeZovodamentFile(ZovodaState& state);

}  // namespace zovoda
