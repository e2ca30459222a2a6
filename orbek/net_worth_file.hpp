#pragma once

#include <string>
#include <string_view>

#include "orbek/orbek_state.hpp"

namespace orbek {

// Net worth file 1 is "ONE", the standard file; file 2 is "TWO", the alternate file. Each holds
// the whole inventory, index 0 on the first line to index 80 on the last.
std::string netWorthFileName(int fileNumber);
// The file number a typed answer chooses: exactly "1" or "2"; 0 for any other answer.
int netWorthFileNumber(std::string_view answer);

// Throws RunTimeFailure ("File not found", "Input past end of file", ...) as value files do.
NetWorthInventory readNetWorthFile(int fileNumber);
// Replaces the file only once every value is written, so a failing save keeps the old one.
void writeNetWorthFile(int fileNumber, const NetWorthInventory& inventory);

}  // namespace orbek
