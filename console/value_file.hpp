#pragma once

#include <signal.h>

#include <span>
#include <string>
#include <vector>

namespace console {

// The text of a value on its line: numberToText without the leading blank.
std::string valueText(float value);

// A file of numbers, one per line, opened for reading: the whole file is read at opening.
class ValueFileReader {
 public:
  // Throws RunTimeFailure ("File not found", "Path not found", ...).
  explicit ValueFileReader(const std::string& name);
  // Throws RunTimeFailure("Input past end of file") when no value is left.
  float readValue();

 private:
  std::string content_;
  std::size_t position_ = 0;
};

// A file of numbers opened for writing. The values go to a temporary file in the same folder
// that replaces the old file only when close succeeds, so a failing save leaves the old file
// exactly as it was; a writer destroyed without close leaves no trace. SIGTERM, SIGHUP and
// SIGINT wait while a writer lives, so that they never end the program between the temporary
// file and its rename.
class ValueFileWriter {
 public:
  explicit ValueFileWriter(std::string name);
  ValueFileWriter(const ValueFileWriter&) = delete;
  ValueFileWriter& operator=(const ValueFileWriter&) = delete;
  ~ValueFileWriter();

  void writeValue(float value);
  // Writes, syncs and renames over the old file; throws RunTimeFailure on any failure.
  void close();

 private:
  void fail(int errorNumber);

  class HeldSignals {
   public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

   private:
    sigset_t before_{};
  };

  HeldSignals held_;  // the first member: let go last, once the temporary is renamed or gone
  std::string name_;
  std::string temporary_;
  std::string content_;
  int descriptor_ = -1;
};

std::vector<float> readValueFile(const std::string& name, std::size_t count);
void writeValueFile(const std::string& name, std::span<const float> values);

}  // namespace console
