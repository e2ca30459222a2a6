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

// Hands on each row once its year has ended, with the balances it ends with.
class RowAssembler : public zovoda::PayoutSink {
 public:
  RowAssembler(const zovoda::ZovodamentRecord& record, const PayoutRowSink& each)
      : married_(zovoda::isMarried(record)), each_(each) {}

  void header() override {}
  void row(const zovoda::PayoutRun& run) override {
    handOn();
    PayoutRow& row = pending_.emplace();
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
  }
  void insufficientAssets() override { insufficientPending_ = true; }
  void yearEnd(const zovoda::PayoutRun& run) override {
    if (!pending_) return;
    pending_->balances = YearEndBalances{whole(run.S), whole(run.K), whole(run.I)};
    handOn();
  }
  void from70() override {}
  void closingBalances(const zovoda::PayoutRun&) override {}

  // The row of a year the run failed in, without its balances.
  void handOn() {
    if (pending_) each_(*pending_);
    pending_.reset();
  }

 private:
  bool married_;
  const PayoutRowSink& each_;
  std::optional<PayoutRow> pending_;
  bool insufficientPending_ = false;
};

}  // namespace

std::optional<std::string> runPayoutRows(const PayoutInputs& inputs, const PayoutRowSink& each) {
  zovoda::ZovodaState state;
  state.record = inputs.record;
  state.normalizationYear = zovoda::kStartNormalizationYear;
  state.maxBenefit = zovoda::kStartMaxBenefit;
  state.timeSpan = inputs.timeSpan;
  state.strategy = inputs.strategy;
  state.requiredPayout = inputs.requiredPayout;
  state.tax = inputs.tax;
  state.law = inputs.law;

  RowAssembler assembler(state.record, each);
  std::optional<std::string> failure;
  try {
    zovoda::simulatePayout(state, assembler);
  } catch (const console::RunTimeFailure& caught) {
    failure = caught.what();
  }
  assembler.handOn();
  return failure;
}

PayoutTable runPayoutTable(const PayoutInputs& inputs) {
  PayoutTable table;
  table.failure =
      runPayoutRows(inputs, [&table](const PayoutRow& row) { table.rows.push_back(row); });
  return table;
}

}  // namespace report
