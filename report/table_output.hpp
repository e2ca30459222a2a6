#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>

#include "report/table_writer.hpp"

namespace console {
class SavedFile;
}

namespace report {

// Where a run's table goes as it is written: standard output, or a file saved whole (through
// its temporary) once commit is called; a run that ends before leaves the old file as it was.
// Failures of the file are FileFailures of its path.
class TableOutput {
 public:
  TableOutput(const std::optional<std::filesystem::path>& file, std::ostream& out);
  TableOutput(const TableOutput&) = delete;
  TableOutput& operator=(const TableOutput&) = delete;
  ~TableOutput();

  ByteSink sink();
  void commit();

 private:
  std::optional<std::filesystem::path> path_;
  std::unique_ptr<console::SavedFile> file_;
  std::ostream& out_;
};

}  // namespace report
