#pragma once

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/printing/pdf_paper.hpp"
#include "console/printing/print_job.hpp"

namespace console {

// One report as its own PDF in a folder, created when missing: `<kind>-YYYYMMDD-HHMMSS.pdf`
// in the local time of its first byte, with -2, -3, ... where the name is taken, so that
// nothing is ever overwritten. The PDF is written to a file without a name in the folder (or a
// hidden temporary where the file system has no such files) and is named only when it is
// whole, so no reader sees half a PDF. Each name made is added to `printed`.
class PdfFolderJob : public PrintJob {
 public:
  PdfFolderJob(const std::filesystem::path& folder, const JobName& name, std::time_t started,
               Paper paper, std::vector<std::string>& printed);
  ~PdfFolderJob() override;
  PdfFolderJob(const PdfFolderJob&) = delete;
  PdfFolderJob& operator=(const PdfFolderJob&) = delete;

  void write(std::string_view bytes) override;
  void finish() override;
  void abandon() override;

 private:
  [[noreturn]] void fail(const char* message);
  void publish();
  void release();

  std::filesystem::path folder_;
  std::string stem_;  // the name without a number or ".pdf"
  std::vector<std::string>& printed_;
  int descriptor_ = -1;
  std::string temporary_;  // the hidden temporary's path, or "" for a file without a name
  std::unique_ptr<PdfPaper> paper_;
};

// `<kind>-YYYYMMDD-HHMMSS` of a time in local time.
std::string timedStem(const std::string& kind, std::time_t time);

}  // namespace console
