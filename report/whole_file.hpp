#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace report {

// Writes a file whole: `produce` fills a temporary in the same folder, which is synced and then
// renamed over `path`. On any failure the temporary is removed, `path` is left as it was, and
// RunTimeFailure is thrown with the system's message for the error.
void writeWhole(const std::filesystem::path& path,
                const std::function<void(const std::filesystem::path& temporary)>& produce);

// The same for bytes already formed.
void writeWholeText(const std::filesystem::path& path, const std::string& bytes);

}  // namespace report
