#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "report/tax_laws.hpp"

namespace report {

// The words of --law and --state-tax as typed.
struct LawOptions {
  std::string law = "1993";
  std::string stateTax;
};

// What the 2026 law changes, for the command's --help.
extern const char* const kTodaysLawHelp;

// --law and --state-tax of a subcommand; `both` lets --law name both laws side by side.
void addLawOptions(CLI::App& command, LawOptions& options, bool both);

// Throws BadOption for a law that is none, a state tax outside 0 to 100, or one given where no
// 2026 law runs (the 1993 formula has its own 5 %).
LawSetting lawSettingOf(const LawOptions& options, bool both);

}  // namespace report
