#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "report/options.hpp"
#include "report/payout_table.hpp"
#include "report/table_writer.hpp"

namespace report {

// A payout table written as its rows come, in text, CSV or JSON, the bytes those of the whole
// documents (textTable, csvTable and payoutJson of the same table) and memory the same whatever
// the span: only the JSON notices are kept until the end.
class PayoutDocument {
 public:
  PayoutDocument(Format format, const PayoutInputs& inputs, ByteSink sink);
  PayoutDocument(const PayoutDocument&) = delete;
  PayoutDocument& operator=(const PayoutDocument&) = delete;

  void row(const PayoutRow& row);
  // The failure the run ended with, if any; writes all that is left.
  void end(const std::optional<std::string>& failure);

 private:
  void writeJson(std::string_view bytes);

  std::unique_ptr<TableWriter> table_;  // text and CSV
  ByteSink sink_;                       // JSON
  std::string json_;
  std::size_t jsonRows_ = 0;
  std::vector<Column> columns_;
  nlohmann::ordered_json notices_ = nlohmann::ordered_json::array();
};

}  // namespace report
