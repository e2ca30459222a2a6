#pragma once

#include <vector>

#include "zovoda/payout_run.hpp"
#include "zovoda/payout_sink.hpp"
#include "zovoda/zovoda_state.hpp"

namespace test_support {

// A single person retiring at 65 in 1995 with a fixed pension and 3 % inflation.
inline zovoda::ZovodamentRecord single65() {
  zovoda::ZovodamentRecord r;
  r.dataState = 1;
  r.zovodamentYear = 1995;
  r.zovodamentAge = 65;
  r.maritalStatus = 1;
  r.ssStartCode = 5;
  r.ssMonthly = 1100;
  r.pensionMonthly = 900;
  r.iraBalance = 40000;
  r.savingsBalance = 30000;
  r.stocksBalance = 20000;
  r.inflationPercent = 3;
  r.iraRate = 0.065f;
  r.savingsRate = 0.05f;
  r.dividendRate = 0.03f;
  r.pensionCola = 0;
  r.realEstateGrowth = 1;
  return r;
}

// Records what a payout run shows, in order.
class PayoutRecorder : public zovoda::PayoutSink {
 public:
  enum class Kind { Header, Row, Insufficient, From70, Closing };
  struct Event {
    Kind kind;
    zovoda::PayoutRun run;
  };

  void header() override { events.push_back({Kind::Header, {}}); }
  void row(const zovoda::PayoutRun& run) override { events.push_back({Kind::Row, run}); }
  void insufficientAssets() override { events.push_back({Kind::Insufficient, {}}); }
  void from70() override { events.push_back({Kind::From70, {}}); }
  void closingBalances(const zovoda::PayoutRun& run) override {
    events.push_back({Kind::Closing, run});
  }

  std::vector<zovoda::PayoutRun> rows() const {
    std::vector<zovoda::PayoutRun> rows;
    for (const Event& event : events) {
      if (event.kind == Kind::Row) rows.push_back(event.run);
    }
    return rows;
  }
  // How many rows precede the from-70 pause; -1 when the run has none.
  int rowsBeforeFrom70() const {
    int rows = 0;
    for (const Event& event : events) {
      if (event.kind == Kind::From70) return rows;
      if (event.kind == Kind::Row) ++rows;
    }
    return -1;
  }
  std::vector<Kind> kinds() const {
    std::vector<Kind> kinds;
    for (const Event& event : events) kinds.push_back(event.kind);
    return kinds;
  }

  std::vector<Event> events;
};

}  // namespace test_support
