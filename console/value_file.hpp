#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace console {

// The text of a value on its line: numberToText without the leading blank.
std::string valueText(float value);

// A file of numbers, one per line, opened for reading. The file is read as its values are:
// whatever it holds beyond them is never read, and memory stays the same whatever its size.
class ValueFileReader {
 public:
  // Throws RunTimeFailure ("File not found", "Path not found", ...); anything but a regular
  // file (a folder, a FIFO, a device) may not be opened as a value file.
  explicit ValueFileReader(const std::string& name);
  ValueFileReader(const ValueFileReader&) = delete;
  ValueFileReader& operator=(const ValueFileReader&) = delete;
  ~ValueFileReader();
  // Throws RunTimeFailure("Input past end of file") when no value is left, and a failure too
  // when a file runs on for more than any value file holds before its values end.
  float readValue();

 private:
  // The byte at the reading position, or -1 at the end of the file (a Ctrl+Z byte is its end).
  int peek();
  bool at(char c) { return peek() == (unsigned char)c; }

  int descriptor_ = -1;
  std::array<char, 4096> buffer_{};
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  std::size_t bytesRead_ = 0;
  bool ended_ = false;
};

class HeldSignals;

// A file of numbers opened for writing. The values go to a temporary file in the folder of the
// file replaced, which takes its place only when close succeeds, so a failing save leaves the
// old file exactly as it was; a writer destroyed without close leaves no trace. A name that is
// a symbolic link keeps its link: the file it leads to is replaced, with its mode, owner and
// group where the system allows. Every signal that would end the program waits while a writer
// lives, so that none ends it between the temporary file and its rename.
class ValueFileWriter {
 public:
  explicit ValueFileWriter(const std::string& name);
  ValueFileWriter(const ValueFileWriter&) = delete;
  ValueFileWriter& operator=(const ValueFileWriter&) = delete;
  ~ValueFileWriter();

  void writeValue(float value);
  // Writes, syncs and renames over the old file; throws RunTimeFailure on any failure.
  void close();

 private:
  [[noreturn]] void fail(int errorNumber);
  void keepOwnerAndMode();

  std::unique_ptr<HeldSignals> held_;  // the first member: let go last, once the temporary is
                                       // renamed or gone
  std::string target_;                 // the name, or the file its links lead to
  std::string temporary_;
  std::string content_;
  int descriptor_ = -1;
  bool replacing_ = false;  // the target exists: its mode, owner and group are kept
  unsigned mode_ = 0;
  unsigned owner_ = 0;
  unsigned group_ = 0;
};

std::vector<float> readValueFile(const std::string& name, std::size_t count);
void writeValueFile(const std::string& name, std::span<const float> values);

}  // namespace console
