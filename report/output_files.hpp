#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "report/options.hpp"

namespace report {

// The files a run reads: the record or the net worth file, as named or by default.
std::vector<std::filesystem::path> inputsOf(const Request& request);

// Why the outputs of a run may not be written as named, for the usage line (status 64): an
// output or chart that is one of the run's inputs (the same file, also through links or
// another name), or the output and the chart naming one file. Nothing when they may.
std::optional<std::string> outputConflict(const Output& output,
                                          const std::vector<std::filesystem::path>& inputs);

}  // namespace report
