// The sample household of samples/ is what the programs themselves write for it: net worth
// entry and growth factors of ORBEK for ONE and TWO, data entry of zovoda for RP. The keys here
// are the household. Run with TALLOWAY_WRITE_SAMPLES=1 to write the files into samples/ instead
// of comparing them, after a change of the household:
//   TALLOWAY_WRITE_SAMPLES=1 build/tests/e2e/e2e_tests --gtest_filter='Samples.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/harness.hpp"

namespace {

using test_support::runProgram;
using test_support::ScratchFolder;

const std::filesystem::path kSamples = std::filesystem::path(TALLOWAY_SOURCE) / "samples";

std::string joined(const std::vector<std::string>& answers) {
  std::string keys;
  for (const std::string& answer : answers) keys += answer + "\r";
  return keys;
}

// Compares the file the run wrote with the sample, or writes the sample.
void expectSample(const ScratchFolder& folder, const std::string& name) {
  ASSERT_TRUE(folder.exists(name)) << name << " was not written";
  const std::string written = folder.read(name);
  const std::filesystem::path path = kSamples / name;
  if (const char* write = std::getenv("TALLOWAY_WRITE_SAMPLES"); write && *write) {
    std::ofstream(path, std::ios::binary) << written;
    return;
  }
  std::ifstream file(path, std::ios::binary);
  const std::string sample{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(written, sample) << name;
}

// A couple in their early sixties, in the money of 2026: the standard net worth file ONE.
const std::vector<std::string> kAssets = {
    // savings, money market, certificates, savings bonds, checking, insurance cash value, gold
    "18500", "42000", "25000", "5000", "6800", "21000", "4500",
    // bonds, common stocks, mutual funds, options, partnerships, IRAs, vested pension, annuities
    "38000", "145000", "118000", "", "", "480000", "", "60000",
    // residence, investment real estate, furnishings, cars, boats, jewelry, collectibles,
    // hobby equipment, other
    "520000", "240000", "35000", "32000", "", "8500", "6000", "3500", ""};
const std::vector<std::string> kLiabilities = {
    // mortgage, bank loans, insurance loans, margin loans, credit cards, charge accounts,
    // income tax
    "165000", "12000", "", "", "3200", "650", "4800",
    // property taxes, judgement, child support, alimony, other
    "7400", "", "", "", "1500"};
// The growth factors of the 24 assets and the 12 liabilities.
const std::vector<std::string> kFactors = {
    "1.03", "1.04", "1.045", "1.035", "1",    "1.04", "1.03", "1.05", "1.08", "1.07", "1",  "1",
    "1.07", "1",    "1.04",  "1.04",  "1.05", ".95",  ".85",  "1",    "1.02", "1.05", ".9", "1",
    ".94",  ".8",   "1",     "1",     "1",    "1",    "1.03", "1.04", "1",    "1",    "1",  "1"};
constexpr int kItemsPerScreen[] = {7, 8, 9, 7, 5};

// The five inventory screens, each accepted, saved as file 1 or 2, and the growth factors
// typed and saved into the same file.
std::string netWorthKeys(const std::vector<std::string>& items, char file) {
  std::string keys = " 1 ";
  std::size_t next = 0;
  for (int count : kItemsPerScreen) {
    for (int i = 0; i < count; ++i) keys += items.at(next++) + "\r";
    keys += "\r";
  }
  keys += "y\r" + std::string(1, file) + "\r";
  return keys + "2026\rSample\ry\r" + joined(kFactors) + "y\r";
}

std::vector<std::string> inventory(const std::vector<std::string>& assets,
                                   const std::vector<std::string>& liabilities) {
  std::vector<std::string> items = assets;
  items.insert(items.end(), liabilities.begin(), liabilities.end());
  return items;
}

TEST(Samples, NetWorthFilesAreWhatEntryAndGrowthFactorsWrite) {
  ScratchFolder folder;
  runProgram(ORBEK_PATH, folder, netWorthKeys(inventory(kAssets, kLiabilities), '1'));
  expectSample(folder, "ONE");
  // The alternate file: the house sold for a smaller one, the mortgage paid off with the rest.
  std::vector<std::string> assets = kAssets;
  std::vector<std::string> liabilities = kLiabilities;
  assets[1] = "52000";
  assets[15] = "385000";
  liabilities[0] = "";
  liabilities[7] = "5600";
  runProgram(ORBEK_PATH, folder, netWorthKeys(inventory(assets, liabilities), '2'));
  expectSample(folder, "TWO");
}

TEST(Samples, ZovodamentFileIsWhatDataEntryWrites) {
  ScratchFolder folder;
  // Zovodament in 2028 at 65, the spouse then 63, 3 % inflation; both social security incomes
  // typed as the statements of today give them, the spouse's from 65.
  const std::string keys = " cn\r" + joined({"2028", "65", "y", "63", "3", "x", "3100"}) + "\r" +
                           joined({"y", "x", "1900", "65"}) + "\r" +
                           joined({"2200", "900", "0", "480000", "95000", "260000"}) + "\r" +
                           joined({"i", "4", "2"}) + "\r" + joined({"y", "i", "g", "1"}) + "\r" +
                           joined({"y", "Sample", "", "n", "25"}) + "q ";
  const test_support::Run run = runProgram(ZOVODA_PATH, folder, keys);
  EXPECT_EQ(run.status, 0);
  expectSample(folder, "RP");
  EXPECT_NE(folder.read("RP").find("\r\n2028\r\n65\r\n63\r\n2\r\n5\r\n5\r\n3100\r\n1900\r\n"),
            std::string::npos)
      << folder.read("RP");
}

}  // namespace
