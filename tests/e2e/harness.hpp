#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace e2e {

// A scratch folder that is removed with everything in it at the end of the test.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  std::filesystem::path path_;
};

// One headless run of a program: its screen dump split into rows, colours and exit status.
struct Run {
  int status = -1;
  std::string dump;
  std::vector<std::string> rows;    // rows[1] to rows[25], 80 characters each; rows[0] unused
  std::vector<std::string> colors;  // the same, 160 hex digits a row
  std::string printer;              // the bytes of PRINTER.TXT in the folder, if any

  // The text at a row and column (both from 1) of the final screen.
  std::string at(int row, int column, std::size_t length) const;
  // The text at a row and column as long as the text expected there.
  std::string textAt(int row, int column, const std::string& expected) const {
    return at(row, column, expected.size());
  }
  // Two hex digits, foreground then background, of one cell.
  std::string colorAt(int row, int column) const;
};

// Runs the program (a path, usually ORBEK_PATH) in the folder with the keys as standard input.
Run runProgram(const std::string& program, const ScratchFolder& folder, const std::string& keys,
               const std::map<std::string, std::string>& environment = {});

// Key texts for scripts.
inline std::string enter() {
  return "\r";
}
inline std::string extended(int scanCode) {
  return std::string{'\0', char(scanCode)};
}

// The 81-line text of a value file holding these values.
std::string lines(const std::vector<std::string>& values);

}  // namespace e2e
