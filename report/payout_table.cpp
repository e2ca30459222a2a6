#include "report/payout_table.hpp"

#include <cmath>

#include "console/run_time_failure.hpp"
#include "zovoda/payout_math.hpp"
#include "zovoda/payout_sink.hpp"

namespace report {

namespace {

float whole(float value) {
  return zovoda::floorFigure(value);
}

// Keeps every row, and the balances each year ends with.
class RowRecorder : public zovoda::PayoutSink {
 public:
  RowRecorder(const zovoda::ZovodamentRecord& record, std::vector<PayoutRow>& rows)
      : married_(zovoda::isMarried(record)), rows_(rows) {}

  void header() override {}
  void row(const zovoda::PayoutRun& run) override {
    PayoutRow row;
    row.year = run.y;
    row.age = run.A;
    if (married_) row.spouseAge = run.B;
    row.pension = run.P;
    row.socialSecurity = run.SS;
    row.savings = run.Ms;
    row.stock = run.Mk;
    row.ira = run.Mi;
    row.realEstate = run.R;
    row.other = run.O;
    row.incomeTax = run.X;
    row.total = run.T;
    row.insufficientAssets = insufficientPending_;
    insufficientPending_ = false;
    rows_.push_back(row);
  }
  void insufficientAssets() override { insufficientPending_ = true; }
  void yearEnd(const zovoda::PayoutRun& run) override {
    if (!rows_.empty())
      rows_.back().balances = YearEndBalances{whole(run.S), whole(run.K), whole(run.I)};
  }
  void from70() override {}
  void closingBalances(const zovoda::PayoutRun&) override {}

 private:
  bool married_;
  std::vector<PayoutRow>& rows_;
  bool insufficientPending_ = false;
};

}  // namespace

PayoutTable runPayoutTable(const PayoutInputs& inputs) {
  zovoda::ZovodaState state;
  state.record = inputs.record;
  state.normalizationYear = zovoda::kStartNormalizationYear;
  state.maxBenefit = zovoda::kStartMaxBenefit;
  state.timeSpan = inputs.timeSpan;
  state.strategy = inputs.strategy;
  state.requiredPayout = inputs.requiredPayout;
  state.tax = inputs.tax;
  state.law = inputs.law;

  PayoutTable table;
  RowRecorder recorder(state.record, table.rows);
  try {
    zovoda::simulatePayout(state, recorder);
  } catch (const console::RunTimeFailure& failure) {
    table.failure = failure.what();
  }
  return table;
}

}  // namespace report
