#pragma once

#include <filesystem>
#include <string>

#include "console/run_time_failure.hpp"

namespace report {

// A failure with the file it concerns, reported as "MESSAGE: PATH".
struct FileFailure {
  std::string message;
  std::filesystem::path path;
};

// The action's result; its RunTimeFailure becomes a FileFailure of the path.
template <typename Action>
auto onFile(const std::filesystem::path& path, Action action) {
  try {
    return action();
  } catch (const console::RunTimeFailure& failure) {
    throw FileFailure{failure.what(), path};
  }
}

}  // namespace report
