#pragma once

#include <string>
#include <string_view>

namespace console {

// What a printed report calls itself: the start of its file name and its title.
struct JobName {
  std::string kind = "report";
  std::string title = "Report";
};

// One report on its way to a destination that takes reports one at a time. Failures are
// RunTimeFailure with the device messages.
class PrintJob {
 public:
  virtual ~PrintJob() = default;
  virtual void write(std::string_view bytes) = 0;
  // The report is whole (its form feed line was printed): hands it on and checks it arrived.
  virtual void finish() = 0;
  // The report was cut short: hands on what was printed of it, as paper keeps it, never
  // throwing. Does nothing after a failure of the job itself.
  virtual void abandon() = 0;
};

}  // namespace console
