#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "report/options.hpp"

namespace report {

// Two names of one file: the same device and inode where both exist (links followed, as the
// save follows them), the same absolute path otherwise.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The files a run reads: the record or the net worth file, as named or by default.
std::vector<std::filesystem::path> inputsOf(const Request& request);

// Why the outputs of a run may not be written as named, for the usage line (status 64): an
// output or chart that is one of the run's inputs (the same file, also through links or
// another name), or the output and the chart naming one file. Nothing when they may.
std::optional<std::string> outputConflict(const Output& output,
                                          const std::vector<std::filesystem::path>& inputs);

// Why an output or chart cannot be written where it is named, in words that name the cause
// ("Is a folder", "Link loop", "Not a regular file", "Path not found"), checked before the run
// so that no work is lost; the save itself refuses the same at the moment it writes.
std::optional<std::string> outputProblem(const std::filesystem::path& path);

}  // namespace report
