/*
 * Asks the file system about a run's paths, so that a run can be refused before it writes.
 * outputConflict compares the outputs with the inputs, which inputsOf takes from the request, and
 * then with each other, through sameFile; outputProblem looks at one path alone. Nothing is kept
 * between calls, so an answer holds only for the moment it is given.
 */
#include "report/output_files.hpp"

#include <sys/stat.h>

#include <cerrno>

#include "console/run_time_failure.hpp"

namespace report {

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat first {
  }, second{};
  const bool aExists = ::stat(a.c_str(), &first) == 0;
  const bool bExists = ::stat(b.c_str(), &second) == 0;
  if (aExists && bExists) return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  // A name that exists and one that does not cannot be one file; the comparison of paths below is
  // for two files still to be created.
  if (aExists != bExists) return false;
  const auto resolved = [](const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
  };
  return resolved(a) == resolved(b);
}

std::optional<std::string> outputProblem(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return "Is a folder";
    if (!S_ISREG(status.st_mode)) return "Not a regular file";
    return std::nullopt;
  }
  if (errno == ELOOP) return "Link loop";
  if (errno == ENOTDIR) return console::failure::kPathNotFound;
  // A bare name such as out.csv has an empty parent, which stat would not find.
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  if (errno == ENOENT && (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))) {
    return console::failure::kPathNotFound;
  }
  return std::nullopt;
}

std::vector<std::filesystem::path> inputsOf(const Request& request) {
  if (const auto* payout = std::get_if<PayoutRequest>(&request)) return {payout->rp};
  if (const auto* compare = std::get_if<CompareRequest>(&request)) return {compare->rp};
  return {std::get<NetWorthRequest>(request).file};
}

std::optional<std::string> outputConflict(const Output& output,
                                          const std::vector<std::filesystem::path>& inputs) {
  std::vector<std::pair<const char*, std::filesystem::path>> outputs;
  if (output.file) outputs.emplace_back("--output", *output.file);
  if (output.chart) outputs.emplace_back("--chart", output.chart->path);
  for (const auto& [option, path] : outputs) {
    for (const std::filesystem::path& input : inputs) {
      if (sameFile(path, input)) {
        return std::string(option) + " " + path.string() + " is the input file " + input.string();
      }
    }
  }
  // Two entries mean both options were given, --output first as pushed above.
  if (outputs.size() == 2 && sameFile(outputs[0].second, outputs[1].second)) {
    return "--output and --chart name the same file: " + outputs[0].second.string();
  }
  return std::nullopt;
}

}  // namespace report
