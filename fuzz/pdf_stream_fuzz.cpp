// Arbitrary bytes as a printer stream file for talloway-pdf: the file is read whole, each report
// begun becomes one whole PDF in the folder, named and nothing else left there (no temporary),
// and no printer failure is raised by a folder that can be written.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "console/printing/printer_sinks.hpp"
#include "console/printing/stream_file_reader.hpp"
#include "console/run_time_failure.hpp"

namespace {

namespace fs = std::filesystem;

void require(bool condition) {
  if (!condition) __builtin_trap();
}

// One folder per fuzzing process, holding the stream file and the PDFs' folder; emptied for
// every input.
class Scratch {
 public:
  Scratch() {
    const char* folder = std::getenv("TMPDIR");
    std::string path = std::string(folder && *folder ? folder : "/tmp") + "/talloway-fuzz-XXXXXX";
    require(::mkdtemp(path.data()) != nullptr);
    root_ = path;
  }
  ~Scratch() { fs::remove_all(root_); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  fs::path stream() const { return root_ / "PRINTER.TXT"; }
  fs::path prints() const { return root_ / "prints"; }

 private:
  fs::path root_;
};

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Scratch scratch;
  std::ofstream(scratch.stream(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  fs::remove_all(scratch.prints());
  console::PlainPrinterWait wait;
  console::SettingPrinterSink sink(scratch.prints().string() + "/", wait, std::chrono::seconds(5),
                                   [] { return std::time_t(1798113600); });
  console::StreamFileReader reader(sink);
  std::string fault;
  try {
    fault = reader.readFile(scratch.stream());
  } catch (const console::RunTimeFailure&) {
    require(false);
  }
  require(fault.empty() == (size > 0));
  require(sink.printed().size() == std::size_t(reader.reports()));
  std::size_t files = 0;
  if (fs::exists(scratch.prints())) {
    for (const auto& entry : fs::directory_iterator(scratch.prints())) {
      ++files;
      const std::string pdf = contents(entry.path());
      require(entry.path().extension() == ".pdf");
      require(pdf.starts_with("%PDF-") && pdf.ends_with("%%EOF\n"));
    }
  }
  require(files == sink.printed().size());
  return 0;
}
