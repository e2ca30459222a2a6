#include "report/whole_file.hpp"

#include "console/saved_file.hpp"

namespace report {

void writeWhole(const std::filesystem::path& path,
                const std::function<void(const std::filesystem::path& temporary)>& produce) {
  console::SavedFile file(path.string());
  produce(file.temporaryName());
  file.commit();
}

void writeWholeText(const std::filesystem::path& path, std::string_view bytes) {
  console::saveFile(path.string(), bytes);
}

}  // namespace report
