#pragma once

// One whole program driven in-process by an arbitrary key stream, in a scratch folder that is
// the current folder of the fuzzing process. The first byte chooses which sample data files the
// folder holds (and whether they are cut short); the rest are the keys. The run ends when the
// program ends, when the keys run out, or with a run-time failure report; whatever else escapes
// (another exception, a sanitizer report, a trap of the checks below) is a finding.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/failure_report.hpp"
#include "console/number_text.hpp"
#include "console/value_file.hpp"
#include "fuzz/fuzz_console.hpp"

namespace fuzz {

// A data file the program may find: its name and how many values it holds when whole.
struct DataFile {
  std::string name;
  std::size_t values;
};

class ProgramFuzz {
 public:
  ProgramFuzz(std::function<void(console::Console&)> program, std::vector<DataFile> files)
      : program_(std::move(program)), files_(std::move(files)) {
    // The sample of samples/, or else the fuzzer's own in fuzz/data/.
    for (const DataFile& file : files_) {
      for (const char* folder : {TALLOWAY_SAMPLES, TALLOWAY_FUZZ_DATA}) {
        std::ifstream in(std::string(folder) + "/" + file.name, std::ios::binary);
        if (!in) continue;
        samples_[file.name] = {std::istreambuf_iterator<char>(in), {}};
        break;
      }
    }
    const char* folder = std::getenv("TMPDIR");
    std::string pattern =
        std::string(folder && *folder ? folder : "/tmp") + "/talloway-fuzz-XXXXXX";
    require(::mkdtemp(pattern.data()) != nullptr);
    folder_ = pattern;
    require(::chdir(folder_.c_str()) == 0);
    // Failures named here count as findings: for a look at which inputs reach them.
    if (const char* strict = std::getenv("TALLOWAY_FUZZ_STRICT")) strict_ = strict;
  }

  ~ProgramFuzz() {
    clearFolder();
    if (::chdir("/") == 0) ::rmdir(folder_.c_str());
  }
  ProgramFuzz(const ProgramFuzz&) = delete;
  ProgramFuzz& operator=(const ProgramFuzz&) = delete;

  void run(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    const std::uint8_t choice = data[0];
    clearFolder();
    std::map<std::string, std::string> seeded;
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if ((choice >> i & 1) == 0) continue;
      std::string bytes = samples_[files_[i].name];
      if (choice & 0x80) bytes.resize(bytes.size() / 2);
      writeFile(files_[i].name, bytes);
      seeded[files_[i].name] = bytes;
    }

    FuzzConsole fake(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    try {
      program_(fake.console);
    } catch (const console::RunTimeFailure& failure) {
      const std::string message = failure.what();
      if (!strict_.empty() && strict_.find(message) != std::string::npos) {
        std::fprintf(stderr, "strict failure: %s in %s\n", message.c_str(),
                     fake.console.location.c_str());
        std::abort();
      }
      console::reportFailure(fake.console, message);
    } catch (const console::KeysExhausted&) {
    }
    requireCursorOnScreen(fake.screen);
    requirePrinterLines(fake.sink.bytes);
    requireWholeFiles(seeded);
  }

 private:
  void clearFolder() const {
    for (const std::string& name : namesInFolder()) ::unlink(name.c_str());
  }
  std::set<std::string> namesInFolder() const {
    std::set<std::string> names;
    DIR* dir = ::opendir(".");
    require(dir != nullptr);
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    ::closedir(dir);
    return names;
  }
  static void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // No printed line is longer than the printer's 80 columns.
  static void requirePrinterLines(std::string_view bytes) {
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      require(i - lineStart <= 81);  // 80 characters, the carriage return and the line feed
      if (bytes[i] == '\n') lineStart = i + 1;
    }
  }

  // Only the program's own files are in the folder (no temporary of a save is left), and a file
  // the program wrote holds its values whole, one per CR LF line, each in its written form.
  void requireWholeFiles(const std::map<std::string, std::string>& seeded) const {
    for (const std::string& name : namesInFolder()) {
      const DataFile* file = nullptr;
      for (const DataFile& known : files_) {
        if (known.name == name) file = &known;
      }
      require(file != nullptr);
      const std::string bytes = readFile(name);
      const auto seed = seeded.find(name);
      if (seed != seeded.end() && seed->second == bytes) continue;
      std::size_t lines = 0;
      for (std::size_t start = 0; start < bytes.size(); ++lines) {
        const std::size_t end = bytes.find("\r\n", start);
        require(end != std::string::npos);
        const std::string line = bytes.substr(start, end - start);
        require(!line.empty() && console::valueText(console::leadingNumber(line)) == line);
        start = end + 2;
      }
      require(lines == file->values);
    }
  }

  std::function<void(console::Console&)> program_;
  std::vector<DataFile> files_;
  std::map<std::string, std::string> samples_;
  std::string folder_;
  std::string strict_;
};

}  // namespace fuzz
