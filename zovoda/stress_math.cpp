#include "zovoda/stress_math.hpp"

#include <algorithm>
#include <cmath>
#include <thread>

#include "console/run_time_failure.hpp"
#include "zovoda/payout_math.hpp"
#include "zovoda/payout_sink.hpp"

namespace zovoda {

namespace {

ZovodaState stateOf(const StressSetup& setup, const StressStrategy& strategy) {
  ZovodaState state;
  state.record = setup.record;
  state.normalizationYear = setup.normalizationYear;
  state.maxBenefit = setup.maxBenefit;
  state.timeSpan = setup.timeSpan;
  state.strategy = strategy.strategy;
  state.requiredPayout = strategy.requiredPayout;
  state.tax = strategy.tax;
  state.law = setup.law;
  return state;
}

// What one run leaves of each year, in first-year dollars.
struct PathOutcome {
  float* monthly = nullptr;  // one per row
  float* balance = nullptr;
  bool success = true;
  bool exhausted = false;
  double lowestMonthly = INFINITY;
  float closing[3] = {0, 0, 0};  // savings, stock, IRA
};

// Takes the rows of a run into a PathOutcome. `levels[k]` is the price level of row k, 1 where
// the strategy's figures are in first-year dollars already.
class OutcomeSink : public PayoutSink {
 public:
  OutcomeSink(const double* levels, std::optional<double> floor, PathOutcome& outcome)
      : levels_(levels), floor_(floor), outcome_(outcome) {}

  void header() override {}
  void row(const PayoutRun& run) override {
    const double monthly = double(run.T) / levels_[run.k];
    outcome_.monthly[run.k] = float(monthly);
    outcome_.lowestMonthly = std::min(outcome_.lowestMonthly, monthly);
    if (floor_ && monthly < *floor_) outcome_.success = false;
    rows_ = run.k + 1;
  }
  void insufficientAssets() override { outcome_.success = false; }
  void yearEnd(const PayoutRun& run) override {
    const double level = levels_[run.k];
    const double S = std::floor(run.S), K = std::floor(run.K), I = std::floor(run.I);
    outcome_.balance[run.k] = float((S + K + I) / level);
    if (S <= 0 && K <= 0) outcome_.exhausted = true;
    outcome_.closing[0] = float(S / level);
    outcome_.closing[1] = float(K / level);
    outcome_.closing[2] = float(I / level);
  }
  void from70() override {}
  void closingBalances(const PayoutRun&) override {}

  int rows() const { return rows_; }

 private:
  const double* levels_;
  std::optional<double> floor_;
  PathOutcome& outcome_;
  int rows_ = 0;
};

// The years of the runs with their price levels, for one path and either kind of strategy.
struct PathYears {
  std::vector<MarketYear> years;
  std::vector<double> levels;  // row 0 first
  bool ready = false;

  void build(const ZovodamentRecord& record, PayoutStrategy strategy,
             const std::vector<MarketFigures>& figures) {
    marketYears(record, strategy, figures.data(), figures.size(), years);
    levels.assign(figures.size() + 1, 1.0);
    if (!inConstantDollars(strategy)) {
      for (std::size_t k = 0; k < years.size(); ++k) levels[k + 1] = years[k].priceLevel;
    }
    ready = true;
  }
};

// The figures of path `index`.
void pathFigures(const StressSetup& setup, std::size_t index, std::vector<MarketFigures>& figures) {
  const PathSource& source = setup.source;
  switch (source.kind) {
    case PathKind::History:
      historyPath(source.history, index, setup.record, figures.size(), figures.data());
      return;
    case PathKind::Bootstrap: {
      PathRandom random(source.seed, index);
      bootstrapPath(source.history, source.block, setup.record, random, figures.size(),
                    figures.data());
      return;
    }
    case PathKind::MonteCarlo:
      break;
  }
  PathRandom random(source.seed, index);
  monteCarloPath(setup.record, source.model, random, figures.size(), figures.data());
}

// Runs `work(worker, path)` for every path on the setup's threads, each worker with a state of
// its own made by `makeWorker`. Paths are handed out in small batches; what a path computes
// depends on its index alone, so the results do not depend on the threads.
template <typename MakeWorker, typename Work>
void forEachPath(const StressSetup& setup, std::size_t paths, MakeWorker makeWorker, Work work) {
  constexpr std::size_t kBatch = 16;
  std::atomic<std::size_t> next{0};
  if (setup.progress) {
    setup.progress->done = 0;
    setup.progress->total = paths;
  }
  std::exception_ptr failure;
  std::mutex failureLock;
  const auto run = [&] {
    try {
      auto worker = makeWorker();
      for (std::size_t first; (first = next.fetch_add(kBatch)) < paths;) {
        const std::size_t last = std::min(paths, first + kBatch);
        for (std::size_t path = first; path < last; ++path) work(worker, path);
        if (setup.progress) setup.progress->done += last - first;
      }
    } catch (...) {
      const std::lock_guard<std::mutex> hold(failureLock);
      if (!failure) failure = std::current_exception();
      next = paths;
    }
  };
  const unsigned threads = std::max(1u, std::min<unsigned>(setup.threads, unsigned(paths)));
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(run);
  run();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

double median(std::vector<double>& values) {
  return percentilesOf(values).p50;
}

// The part of every strategy's run that does not depend on the paths: the plan, the floor, the
// years.
StrategyStress planOf(const StressSetup& setup, const StressStrategy& strategy) {
  StrategyStress stress;
  stress.strategy = strategy;
  const ZovodaState state = stateOf(setup, strategy);
  const PlanMarket plan(state.record, state.strategy);
  const std::size_t rows = engineYears(setup) + 1;
  std::vector<double> levels(rows, 1.0);
  for (std::size_t k = 1; k < rows && !inConstantDollars(strategy.strategy); ++k) {
    levels[k] =
        plan.year(int(k), float(double(setup.record.zovodamentYear) + double(k))).priceLevel;
  }
  std::vector<float> monthly(rows), balance(rows);
  PathOutcome outcome;
  outcome.monthly = monthly.data();
  outcome.balance = balance.data();
  OutcomeSink sink(levels.data(), std::nullopt, outcome);
  try {
    simulatePayout(state, sink, plan);
  } catch (const console::RunTimeFailure& failure) {
    stress.failure = failure.what();
    return stress;
  }
  stress.planMonthly.assign(monthly.begin(), monthly.end());
  for (std::size_t k = 0; k < rows; ++k) {
    stress.years.push_back(float(double(setup.record.zovodamentYear) + double(k)));
  }
  if (strategy.strategy != PayoutStrategy::ConstantPayout) {
    // In cents, as a person would name it.
    stress.floor = strategy.floor.value_or(std::round(80 * stress.planMonthly.front()) / 100);
  }
  return stress;
}

}  // namespace

Percentiles percentilesOf(std::vector<double>& values) {
  std::sort(values.begin(), values.end());
  const auto at = [&](double share) {
    if (values.empty()) return 0.0;
    const double place = share * double(values.size() - 1);
    const std::size_t below = std::size_t(place);
    const double above = below + 1 < values.size() ? values[below + 1] : values[below];
    return values[below] + (place - double(below)) * (above - values[below]);
  };
  return {at(0.1), at(0.25), at(0.5), at(0.75), at(0.9)};
}

std::size_t engineYears(const StressSetup& setup) {
  // The engine's rows after the first: as many as the span's whole years, none for a span below
  // 2 before 70.
  if (setup.record.zovodamentAge < kIraAge && setup.timeSpan < 2) return 0;
  return std::size_t(std::max(0.0, std::floor(double(setup.timeSpan))));
}

std::size_t pathCount(const PathSource& source, std::size_t years) {
  if (source.kind != PathKind::History) return source.paths;
  const std::size_t span = std::max<std::size_t>(years, 1);
  return source.history.size() >= span ? source.history.size() - span + 1 : 0;
}

std::vector<StrategyStress> runStress(const StressSetup& setup,
                                      const std::vector<StressStrategy>& strategies) {
  const std::size_t years = engineYears(setup), rows = years + 1;
  const std::size_t paths = pathCount(setup.source, years);
  std::vector<StrategyStress> results;
  for (const StressStrategy& strategy : strategies) results.push_back(planOf(setup, strategy));

  struct Store {
    std::vector<float> monthly, balance, closing;
    std::vector<double> lowest;
    std::vector<char> success, exhausted;
  };
  std::vector<Store> stores(strategies.size());
  for (std::size_t s = 0; s < strategies.size(); ++s) {
    if (results[s].failure) continue;
    Store& store = stores[s];
    store.monthly.assign(paths * rows, 0);
    store.balance.assign(paths * rows, 0);
    store.closing.assign(paths * 3, 0);
    store.lowest.assign(paths, 0);
    store.success.assign(paths, 0);
    store.exhausted.assign(paths, 0);
  }

  struct Worker {
    std::vector<MarketFigures> figures;
    PathYears nominal, real;
    std::vector<ZovodaState> states;
  };
  forEachPath(
      setup, paths,
      [&] {
        Worker worker;
        worker.figures.resize(years);
        for (const StressStrategy& strategy : strategies) {
          worker.states.push_back(stateOf(setup, strategy));
        }
        return worker;
      },
      [&](Worker& worker, std::size_t path) {
        pathFigures(setup, path, worker.figures);
        worker.nominal.ready = worker.real.ready = false;
        for (std::size_t s = 0; s < strategies.size(); ++s) {
          if (results[s].failure) continue;
          const PayoutStrategy code = strategies[s].strategy;
          PathYears& own = inConstantDollars(code) ? worker.real : worker.nominal;
          if (!own.ready) own.build(setup.record, code, worker.figures);
          Store& store = stores[s];
          PathOutcome outcome;
          outcome.monthly = &store.monthly[path * rows];
          outcome.balance = &store.balance[path * rows];
          const std::optional<double> floor = code == PayoutStrategy::ConstantPayout
                                                  ? std::nullopt
                                                  : std::optional<double>(results[s].floor);
          OutcomeSink sink(own.levels.data(), floor, outcome);
          try {
            simulatePayout(worker.states[s], sink, PathMarket(own.years));
          } catch (const console::RunTimeFailure&) {
            outcome.success = false;
            for (std::size_t k = std::size_t(sink.rows()); k < rows; ++k) {
              outcome.monthly[k] = outcome.balance[k] = 0;
            }
          }
          store.success[path] = outcome.success;
          store.exhausted[path] = outcome.exhausted;
          store.lowest[path] = outcome.lowestMonthly;
          std::copy(outcome.closing, outcome.closing + 3, &store.closing[path * 3]);
        }
      });

  std::vector<double> values(paths);
  for (std::size_t s = 0; s < strategies.size(); ++s) {
    StrategyStress& result = results[s];
    if (result.failure) continue;
    const Store& store = stores[s];
    result.paths = paths;
    for (std::size_t p = 0; p < paths; ++p) {
      result.successes += std::size_t(store.success[p]);
      result.exhausted += std::size_t(store.exhausted[p]);
    }
    for (std::size_t k = 0; k < rows; ++k) {
      for (std::size_t p = 0; p < paths; ++p) values[p] = store.monthly[p * rows + k];
      result.monthlyTotal.push_back(percentilesOf(values));
      for (std::size_t p = 0; p < paths; ++p) values[p] = store.balance[p * rows + k];
      result.totalBalance.push_back(percentilesOf(values));
    }
    double* medians[] = {&result.medianClosingSavings, &result.medianClosingStock,
                         &result.medianClosingIra};
    for (std::size_t b = 0; b < 3; ++b) {
      for (std::size_t p = 0; p < paths; ++p) values[p] = store.closing[p * 3 + b];
      *medians[b] = median(values);
    }
    for (std::size_t p = 0; p < paths; ++p) {
      values[p] =
          double(store.closing[p * 3]) + store.closing[p * 3 + 1] + store.closing[p * 3 + 2];
    }
    std::vector<double> totals = values;
    result.medianClosingTotal = median(values);
    if (setup.source.kind == PathKind::History && paths > 0) {
      std::size_t worst = 0;
      for (std::size_t p = 0; p < paths; ++p) {
        if (!store.success[p]) result.failedStartYears.push_back(setup.source.history[p].year);
        if (store.lowest[p] < store.lowest[worst] ||
            (store.lowest[p] == store.lowest[worst] && totals[p] < totals[worst])) {
          worst = p;
        }
      }
      result.worstStartYear = setup.source.history[worst].year;
    }
  }
  return results;
}

namespace {

// The run stops at the first year the payout is not met.
struct Shortfall {};

class ShortfallSink : public PayoutSink {
 public:
  void header() override {}
  void row(const PayoutRun&) override {}
  void insufficientAssets() override { throw Shortfall{}; }
  void from70() override {}
  void closingBalances(const PayoutRun&) override {}
};

}  // namespace

std::optional<float> solvePayout(const StressSetup& setup, double share) {
  const std::size_t years = engineYears(setup);
  const std::size_t paths = pathCount(setup.source, years);
  StressStrategy strategy;
  strategy.strategy = PayoutStrategy::ConstantPayout;

  // Every path's years once; each payout tried runs the engine alone.
  std::vector<std::vector<MarketYear>> pathYears(paths);
  forEachPath(
      setup, paths, [&] { return std::vector<MarketFigures>(years); },
      [&](std::vector<MarketFigures>& figures, std::size_t path) {
        pathFigures(setup, path, figures);
        marketYears(setup.record, strategy.strategy, figures.data(), years, pathYears[path]);
      });

  const auto successShare = [&](double payout) {
    strategy.requiredPayout = float(payout);
    std::vector<char> met(paths, 0);
    forEachPath(
        setup, paths, [&] { return stateOf(setup, strategy); },
        [&](ZovodaState& state, std::size_t path) {
          ShortfallSink sink;
          try {
            simulatePayout(state, sink, PathMarket(pathYears[path]));
            met[path] = 1;
          } catch (const Shortfall&) {
          } catch (const console::RunTimeFailure&) {
          }
        });
    std::size_t count = 0;
    for (char each : met) count += std::size_t(each);
    return paths == 0 ? 0.0 : double(count) / double(paths);
  };
  // Whole dollars up to where single precision still counts them.
  constexpr double kHighest = 16777216;
  if (successShare(0) < share) return std::nullopt;
  double low = 0, high = 1024;
  while (high < kHighest && successShare(high) >= share) {
    low = high;
    high *= 2;
  }
  if (high >= kHighest && successShare(kHighest) >= share) return float(kHighest);
  while (high - low > 1) {
    const double middle = std::floor((low + high) / 2);
    (successShare(middle) >= share ? low : high) = middle;
  }
  return float(low);
}

}  // namespace zovoda
