#pragma once

// The output of a payout table as talloway-report wrote it before its rows streamed: the JSON
// document built for every format, every figure a string of its own through scientific digits
// and back, and the CSV formed from those strings, kept here so that one run measures both.
#include <string>

#include "report/payout_table.hpp"

namespace report_before {

std::string payoutCsv(const report::PayoutInputs& inputs, const report::PayoutTable& table);

}  // namespace report_before
