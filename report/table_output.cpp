#include "report/table_output.hpp"

#include <ostream>

#include "console/saved_file.hpp"
#include "report/file_failure.hpp"

namespace report {

TableOutput::TableOutput(const std::optional<std::filesystem::path>& file, std::ostream& out)
    : path_(file), out_(out) {
  if (path_) {
    file_ =
        onFile(*path_, [this] { return std::make_unique<console::SavedFile>(path_->string()); });
  }
}

TableOutput::~TableOutput() = default;

ByteSink TableOutput::sink() {
  return [this](std::string_view bytes) {
    if (!file_) {
      out_.write(bytes.data(), std::streamsize(bytes.size()));
      return;
    }
    onFile(*path_, [&] { file_->write(bytes); });
  };
}

void TableOutput::commit() {
  if (file_) {
    onFile(*path_, [this] { file_->commit(); });
  } else {
    out_.flush();
  }
}

}  // namespace report
