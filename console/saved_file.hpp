#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace console {

class HeldSignals;

// The one save of every file the project writes. The bytes go to a temporary file in the
// folder of the file replaced, which takes its place only when commit succeeds, so a failing
// save leaves the old file exactly as it was; a save destroyed without commit leaves no trace.
// A name that is a symbolic link keeps its link: the file it leads to is replaced, with its
// mode, owner and group where the system allows. A folder, a FIFO or a device is never
// replaced. Every signal that would end the program waits while a save lives, so that none
// ends it between the temporary file and its rename. (A program that writes files ignores
// SIGXFSZ, so that a file-size limit is a failed write, "Disk full", not its end.)
class SavedFile {
 public:
  // Throws RunTimeFailure ("Path not found", "Path/File access error", ...).
  explicit SavedFile(const std::string& name);
  SavedFile(const SavedFile&) = delete;
  SavedFile& operator=(const SavedFile&) = delete;
  ~SavedFile();

  // Takes the next bytes; they reach the temporary in pieces of a bounded size, so a file of
  // any length streams through. Throws RunTimeFailure when a piece cannot be written, and when
  // a held signal waits before a piece is written: the save is then given up, so that a long
  // one does not keep the signal waiting.
  void write(std::string_view bytes);
  // The temporary's name, for a library that writes a file only by its name (instead of write).
  const std::string& temporaryName() const { return temporary_; }
  // Writes what is left, syncs and renames over the old file; throws RunTimeFailure on any
  // failure, the temporary then removed.
  void commit();

 private:
  [[noreturn]] void fail(int errorNumber);
  void discard();
  void writeOut(std::string_view bytes);
  void keepOwnerAndMode();

  std::unique_ptr<HeldSignals> held_;  // the first member: let go last, once the temporary is
                                       // renamed or gone
  std::string target_;                 // the name, or the file its links lead to
  std::string temporary_;
  std::string pending_;  // bytes not yet written, fewer than a piece
  int descriptor_ = -1;
  bool replacing_ = false;  // the target exists: its mode, owner and group are kept
  unsigned mode_ = 0;
  unsigned owner_ = 0;
  unsigned group_ = 0;
};

// A whole file of bytes already formed, saved as above.
void saveFile(const std::string& name, std::string_view bytes);

}  // namespace console
