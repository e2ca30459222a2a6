#include "zovoda/record_file.hpp"

#include <algorithm>

#include "console/value_file.hpp"

namespace zovoda {

namespace {

// The fields in slot order, from slot 1.
constexpr std::array<float ZovodamentRecord::*, 25> kFieldOfSlot{
    &ZovodamentRecord::dataState,
    &ZovodamentRecord::zovodamentYear,
    &ZovodamentRecord::zovodamentAge,
    &ZovodamentRecord::spouseAge,
    &ZovodamentRecord::maritalStatus,
    &ZovodamentRecord::ssStartCode,
    &ZovodamentRecord::spouseSsStartCode,
    &ZovodamentRecord::ssMonthly,
    &ZovodamentRecord::spouseSsMonthly,
    &ZovodamentRecord::pensionMonthly,
    &ZovodamentRecord::realEstateMonthly,
    &ZovodamentRecord::otherMonthly,
    &ZovodamentRecord::iraBalance,
    &ZovodamentRecord::savingsBalance,
    &ZovodamentRecord::stocksBalance,
    &ZovodamentRecord::inflationPercent,
    &ZovodamentRecord::iraRate,
    &ZovodamentRecord::savingsRate,
    &ZovodamentRecord::dividendRate,
    &ZovodamentRecord::pensionCola,
    &ZovodamentRecord::realEstateGrowth,
    &ZovodamentRecord::pensionColaPercent,
    &ZovodamentRecord::realEstateGrowthPercent,
    &ZovodamentRecord::ssEnteredMonthly,
    &ZovodamentRecord::spouseSsEnteredMonthly,
};

}  // namespace

void recordToSlots(const ZovodamentRecord& record, ZovodamentSlots& slots) {
  for (std::size_t field = 0; field < kFieldOfSlot.size(); ++field) {
    slots[field + 1] = record.*kFieldOfSlot[field];
  }
}

ZovodamentRecord recordFromSlots(const ZovodamentSlots& slots) {
  ZovodamentRecord record;
  for (std::size_t field = 0; field < kFieldOfSlot.size(); ++field) {
    record.*kFieldOfSlot[field] = slots[field + 1];
  }
  return record;
}

void readZovodamentFile(ZovodaState& state) {
  const std::vector<float> values = console::readValueFile(kZovodamentFileName, kZovodamentSlots);
  std::copy(values.begin(), values.end(), state.slots.begin());
  state.record = recordFromSlots(state.slots);
}

void writeZovodamentFile(ZovodaState& state) {
  recordToSlots(state.record, state.slots);
  console::writeValueFile(kZovodamentFileName, state.slots);
}

}  // namespace zovoda
