#pragma once

#include <array>
#include <string_view>

#include "zovoda/zovoda_state.hpp"

namespace zovoda {

inline constexpr const char* kZovodamentFileName = "RP";

struct RecordField {
  std::string_view name;
  float ZovodamentRecord::*member;
};
// The fields in slot order, from slot 1.
inline constexpr std::array<RecordField, 25> kRecordFields{{
    {"dataState", &ZovodamentRecord::dataState},
    {"zovodamentYear", &ZovodamentRecord::zovodamentYear},
    {"zovodamentAge", &ZovodamentRecord::zovodamentAge},
    {"spouseAge", &ZovodamentRecord::spouseAge},
    {"maritalStatus", &ZovodamentRecord::maritalStatus},
    {"ssStartCode", &ZovodamentRecord::ssStartCode},
    {"spouseSsStartCode", &ZovodamentRecord::spouseSsStartCode},
    {"ssMonthly", &ZovodamentRecord::ssMonthly},
    {"spouseSsMonthly", &ZovodamentRecord::spouseSsMonthly},
    {"pensionMonthly", &ZovodamentRecord::pensionMonthly},
    {"realEstateMonthly", &ZovodamentRecord::realEstateMonthly},
    {"otherMonthly", &ZovodamentRecord::otherMonthly},
    {"iraBalance", &ZovodamentRecord::iraBalance},
    {"savingsBalance", &ZovodamentRecord::savingsBalance},
    {"stocksBalance", &ZovodamentRecord::stocksBalance},
    {"inflationPercent", &ZovodamentRecord::inflationPercent},
    {"iraRate", &ZovodamentRecord::iraRate},
    {"savingsRate", &ZovodamentRecord::savingsRate},
    {"dividendRate", &ZovodamentRecord::dividendRate},
    {"pensionCola", &ZovodamentRecord::pensionCola},
    {"realEstateGrowth", &ZovodamentRecord::realEstateGrowth},
    {"pensionColaPercent", &ZovodamentRecord::pensionColaPercent},
    {"realEstateGrowthPercent", &ZovodamentRecord::realEstateGrowthPercent},
    {"ssEnteredMonthly", &ZovodamentRecord::ssEnteredMonthly},
    {"spouseSsEnteredMonthly", &ZovodamentRecord::spouseSsEnteredMonthly},
}};

// The 25 fields in slots 1 to 25; the other slots of the image are left as they are.
void recordToSlots(const ZovodamentRecord& record, ZovodamentSlots& slots);
ZovodamentRecord recordFromSlots(const ZovodamentSlots& slots);

// Replaces the record and the slot image by the contents of "RP"; nothing else is set.
// Throws RunTimeFailure for a missing, unreadable or short file.
void readZovodamentFile(ZovodaState& state);

// Replaces "RP" by the record and the unused slots as read (atomically).
void writeZovodamentFile(ZovodaState& state);

}  // namespace zovoda
