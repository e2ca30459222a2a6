#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace report {

// Writes a file whole with the programs' own save (console::SavedFile): `produce` fills a
// temporary in the same folder, by its name, which is synced and then renamed over `path` (or
// the file its links lead to, keeping its mode, owner and group). On any failure the temporary
// is removed, `path` is left as it was, and RunTimeFailure is thrown with the system's message
// for the error; a folder, a FIFO or a device is refused.
void writeWhole(const std::filesystem::path& path,
                const std::function<void(const std::filesystem::path& temporary)>& produce);

// The same for bytes already formed.
void writeWholeText(const std::filesystem::path& path, std::string_view bytes);

}  // namespace report
