#include "orbek/projection_math.hpp"

#include <gtest/gtest.h>

namespace {

using orbek::amountPad;
using orbek::displayFactor;
using orbek::projectItem;

TEST(Projection, ItemsProjectFromTheWholeDollarAmount) {
  struct Case {
    float amount, growthFactor;
    float current, after1, after4, after10;
  } const cases[] = {
      // A typed 1.05 is held slightly below 1.05, so 10000 gives 10499 after one year.
      {10000, 1.05f, 10000, 10499, 12155, 16288},
      {1000, 1.1f, 1000, 1100, 1464, 2593},
      {2000, 0.9f, 2000, 1799, 1312, 697},
      // The cents are dropped before projecting.
      {10000.75f, 1.05f, 10000, 10499, 12155, 16288},
      {2500, 1.15f, 2500, 2874, 4372, 10113},
      // 1049999.95 is floored as it is; held as a single first it would be 1050000.
      {1000000, 1.05f, 1000000, 1049999, 1215506, 1628893},
      // The tenth power as one power would give 6191739.
      {1000000, 1.2f, 1000000, 1200000, 2073600, 6191738},
      // floor, not truncation: a debt of 2.5 is -3.
      {-2.5f, 1, -3, -3, -3, -3},
      {800, 1, 800, 800, 800, 800},
      {0, 1.5f, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const orbek::ProjectionRow row = projectItem(c.amount, c.growthFactor);
    EXPECT_EQ(row.growthFactor, c.growthFactor) << c.amount << " at " << c.growthFactor;
    EXPECT_EQ(row.figures.current, c.current) << c.amount << " at " << c.growthFactor;
    EXPECT_EQ(row.figures.after1, c.after1) << c.amount << " at " << c.growthFactor;
    EXPECT_EQ(row.figures.after4, c.after4) << c.amount << " at " << c.growthFactor;
    EXPECT_EQ(row.figures.after10, c.after10) << c.amount << " at " << c.growthFactor;
  }
}

TEST(Projection, ShownFactorAndTheBlanksAfterIt) {
  struct Case {
    float growthFactor;
    float shown;
    int blanks;
  } const cases[] = {
      {1.154f, 1.15f, 1},
      {1.157f, 1.16f, 1},
      {0.999f, 1, 4},
      {1, 1, 4},
      {1.1f, 1.1f, 2},
      {1.15f, 1.15f, 1},
      {0.95f, 0.95f, 2},
      {0.9f, 0.9f, 3},
      {1.05f, 1.05f, 1},
      {2, 2, 4},
      {1.2f, 1.2f, 2},
      // A fraction of a hundredth rounds up only from 0.6.
      {1.1255f, 1.12f, 1},
      {1.1265f, 1.13f, 1},
  };
  for (const Case& c : cases) {
    const orbek::ShownFactor factor = displayFactor(c.growthFactor);
    EXPECT_EQ(factor.shown, c.shown) << c.growthFactor;
    EXPECT_EQ(factor.blanks, c.blanks) << c.growthFactor;
  }
}

TEST(Projection, AmountPadsAtTheirBounds) {
  struct Case {
    float amount;
    int pad, tenYearPad;
  } const cases[] = {
      {-5000, 8, 8},        {0, 8, 8},       {9.99f, 8, 8},   {10, 7, 7},
      {99, 7, 7},           {100, 6, 6},     {999, 6, 6},     {1000, 5, 5},
      {9999, 5, 5},         {10000, 4, 4},   {99999, 4, 4},   {100000, 3, 3},
      {999999, 3, 3},       {1000000, 2, 2}, {9999999, 2, 2}, {10000000, 2, 1},
      {123456792.0f, 2, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(amountPad(c.amount, false), c.pad) << c.amount;
    EXPECT_EQ(amountPad(c.amount, true), c.tenYearPad) << c.amount;
  }
}

TEST(Projection, TotalsTakeTheStoredCurrentAndTheProjectedSums) {
  // Three assets with cents: the stored total keeps the cents, the columns add whole dollars.
  orbek::ColumnTotals assets;
  assets.add(projectItem(10000.75f, 1.05f).figures);
  assets.add(projectItem(1000.5f, 1.1f).figures);
  assets.add(projectItem(2000.25f, 0.9f).figures);
  const orbek::LineFigures total = orbek::totalLine(13001.5f, assets);
  EXPECT_EQ(total.current, 13001);
  EXPECT_EQ(total.after1, 10499 + 1100 + 1799);
  EXPECT_EQ(total.after4, 12155 + 1464 + 1312);
  EXPECT_EQ(total.after10, 16288 + 2593 + 697);

  // With every factor at 1 the projected sums are the sums of the rounded-down amounts.
  orbek::ColumnTotals liabilities;
  liabilities.add(projectItem(20000.9f, 1).figures);
  liabilities.add(projectItem(0.9f, 1).figures);
  EXPECT_EQ(orbek::totalLine(20001.8f, liabilities).current, 20001);
  EXPECT_EQ(liabilities.after1, 20000);

  const orbek::LineFigures netWorth = orbek::netWorthLine(13001.5f, 20001.8f, assets, liabilities);
  EXPECT_EQ(netWorth.current, -7001);  // floor(-7000.3)
  EXPECT_EQ(netWorth.after1, 13398 - 20000);
  EXPECT_EQ(netWorth.after4, 14931 - 20000);
  EXPECT_EQ(netWorth.after10, 19578 - 20000);
}

TEST(Projection, ColumnSumsAreSinglePrecision) {
  // 16777216 + 1 is not a single-precision value: the sum stays at 2^24.
  orbek::ColumnTotals totals;
  totals.add({0, 16777216, 16777216, 16777216});
  totals.add({0, 1, 1, 1});
  EXPECT_EQ(totals.after1, 16777216);
  EXPECT_EQ(totals.after10, 16777216);
}

}  // namespace
