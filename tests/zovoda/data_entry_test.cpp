/*
 * Runs the data entry pages on a fake console: a test types all the keys ahead, calls a page
 * routine and checks the Step it returns, the fields it filled and the rows it drew. The pages
 * share one ZovodaState and hand on to each other through the Step: first page, spouse page if
 * married, income, interest, other data, then the offer to save. The state's entryMode changes
 * where an accepted page leads. A routine that wants a key when none is left throws OutOfKeys,
 * which many tests use on purpose to stop in the middle of a page and look at the screen.
 */
#include "zovoda/data_entry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/failure_of.hpp"
#include "tests/support/fake_console.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/support/screen_checks.hpp"
#include "zovoda/data_entry_basics.hpp"
#include "zovoda/ss_update.hpp"

namespace zovoda {
namespace {

using test_support::expectColors;
using test_support::expectRows;
using test_support::failureOf;
using test_support::ScreenRow;

// The console and state as data entry finds them after the title screen and the menu.
struct Entry : test_support::ConsoleAfterMenu {
  // The benefit figures expected below follow from these values: a maximum of 1025 for 1993. Entry
  // mode 1 is the first entry; the tests of other modes pass 4, 5 or 9.
  explicit Entry(std::string_view keys, float entryMode = 1) : ConsoleAfterMenu(keys) {
    state.normalizationYear = 1993;
    state.maxBenefit = 1025;
    state.entryMode = entryMode;
  }
  ZovodaState state;
};

constexpr const char* kCorrect = "Are above data correct (Return/n)?";
// One space more than the five that the first pages put before kCorrect; the interest and other
// data pages use this one.
constexpr const char* kCorrectIndented = "      Are above data correct (Return/n)?";
// Differs from kAccept only in the small k of "key". The first page shows this text and the later
// pages the other.
constexpr const char* kAcceptLowerKey = "       Press Return key to accept.";
constexpr const char* kAccept = "       Press Return Key to accept.";

// A single user of 65 in 1993: no start-age question, no spouse page.
const std::string kSingleFirstPage = "1993\r65\rn\r4\rm\r";

TEST(FirstPage, MarriedPageAtItsRowsThenTheSpousePage) {
  // The answer x asks for an amount, hence the 1234.5; the last Return is the accept key.
  Entry e("1995\r64\ry\r61\r3.5\r63\rx\r1234.5\r\r");
  EXPECT_EQ(enterZovodamentBasics(e.console, e.state), Step::EnterSpouseSocialSecurity);
  expectRows(e.screen, {{2, " Zovodament Year (Date) = ? 1995"},
                        {3, ""},
                        {4, " Age at Zovodament = ? 64"},
                        {6, " Married? (y/n) ? y"},
                        {8, " Age of Spouse at Your Zovodament = ? 61"},
                        {10, " Expected Inflation Rate(%) = ? 3.5"},
                        {12, " Social Security to Start at Age 62, 63, 64, 65 ? 63"},
                        {14, " Expected Monthly Social Security Income (Max or Other?) (m/x) ? x"},
                        {16, " Your Expected Monthly Social Security Income = ? 1234.5"},
                        {17, ""},
                        {22, std::string("     ") + kCorrect},
                        {23, kAcceptLowerKey}});
  const ZovodamentRecord& r = e.state.record;
  // Set by the first page. The offer to save treats 1 as data to ask about, and 9 as a change in
  // assets that it passes over.
  EXPECT_EQ(r.dataState, 1);
  EXPECT_EQ(r.zovodamentYear, 1995);
  EXPECT_EQ(r.zovodamentAge, 64);
  // 2 is married, 1 is single.
  EXPECT_EQ(r.maritalStatus, 2);
  EXPECT_EQ(r.spouseAge, 61);
  EXPECT_EQ(r.inflationPercent, 3.5f);
  // The code is the start age less 60: 63 gives 3, and 65 gives 5.
  EXPECT_EQ(r.ssStartCode, 3);
  EXPECT_EQ(r.ssEnteredMonthly, 1234.5f);
  // The typed amount is kept here unrounded.
  EXPECT_EQ(e.state.ssComputed, 1234.5f);
  // Two years of 3.5% on the 1993 figure: 1025 x 1.035 x 1.035 = 1098.0056.
  EXPECT_EQ(e.state.maxBenefitAtZovodament, 1098.005615234375f);
  EXPECT_TRUE(e.state.benefitsComputed);
  // Rounded only by what follows the page.
  EXPECT_EQ(r.ssMonthly, 0);
}

TEST(FirstPage, RangeChecksShowTheNoticeAndAskAgain) {
  struct Case {
    const char* name;
    std::string keys;
    std::vector<ScreenRow> lines;
  };
  // Pins both sides of each limit: year 2100 passes and 2101 doesn't, an age passes from 10 to
  // 110, a spouse's age up to 120. The rows differ too: the year is asked again right below the
  // notice, the ages after an empty row. The married question takes only a single y or n in either
  // case, and repeats without a notice.
  const Case cases[] = {
      {"year 2101, asked again right below",
       "2101\r2100\r65\rn\r",
       {{2, " Zovodament Year (Date) = ? 2101"},
        {3, "  ??Reenter"},
        {4, " Zovodament Year (Date) = ? 2100"},
        {6, " Age at Zovodament = ? 65"}}},
      {"age 9, then 111, then 10",
       "1993\r9\r111\r10\rn\r",
       {{4, " Age at Zovodament = ? 9"},
        {5, "  ??Reenter"},
        {7, " Age at Zovodament = ? 111"},
        {8, "  ??Reenter"},
        {10, " Age at Zovodament = ? 10"},
        {12, " Married? (y/n) ? n"}}},
      {"age 110",
       "1993\r110\rn\r",
       {{4, " Age at Zovodament = ? 110"}, {6, " Married? (y/n) ? n"}}},
      {"spouse 121, then 120",
       "1993\r65\rY\r121\r120\r",
       {{8, " Age of Spouse at Your Zovodament = ? 121"},
        {9, "  ??Reenter"},
        {11, " Age of Spouse at Your Zovodament = ? 120"},
        {13, " Expected Inflation Rate(%) = ?"}}},
      {"yes to Married asks again on the next line",
       "1993\r65\ryes\r\rN\r",
       {{6, " Married? (y/n) ? yes"},
        {7, " Married? (y/n) ?"},
        {8, " Married? (y/n) ? N"},
        {10, " Expected Inflation Rate(%) = ?"}}},
  };
  for (const Case& c : cases) {
    Entry e(c.keys);
    // The keys end in the middle of the page, so the routine throws at the next question and the
    // screen stays as it was there.
    EXPECT_THROW(enterZovodamentBasics(e.console, e.state), test_support::OutOfKeys) << c.name;
    expectRows(e.screen, c.lines, c.name);
  }
}

TEST(FirstPage, StartAgeAskedUpTo64) {
  const std::string startQuestion = " Social Security to Start at Age 62, 63, 64, 65 ? ";
  const std::string choice = " Expected Monthly Social Security Income (Max or Other?) (m/x) ? m";
  struct Case {
    const char* age;
    std::string startAnswers;  // asked until one of 62 to 65
    float startCode;
    std::vector<ScreenRow> lines;
  };
  // At 64 the question comes, and 61 and 66 are turned down before 62 is taken as code 2. From
  // 64.5 on it is left out and the code is 5, and the next question moves up from row 16 to row
  // 10.
  const Case cases[] = {
      {"64",
       "61\r66\r62\r",
       2,
       {{10, startQuestion + "61"},
        {12, startQuestion + "66"},
        {14, startQuestion + "62"},
        {16, choice}}},
      {"64.5", "", 5, {{10, choice}}},
      {"65", "", 5, {{10, choice}}},
  };
  for (const Case& c : cases) {
    // The start answers go between the inflation rate and the m. They are empty where the question
    // isn't asked, since any key left there would answer the wrong question.
    Entry e(std::string("1993\r") + c.age + "\rn\r4\r" + c.startAnswers + "m\r\r");
    EXPECT_EQ(enterZovodamentBasics(e.console, e.state), Step::EnterIncomeAndPrincipal) << c.age;
    EXPECT_EQ(e.state.record.ssStartCode, c.startCode) << c.age;
    expectRows(e.screen, c.lines, c.age);
  }
}

TEST(FirstPage, MaximumOrOtherAskedUntilMOrX) {
  // "max" is turned down although it begins with m; the answer has to be the one letter, in either
  // case.
  Entry e("1993\r65\rn\r4\rmax\rX\r700\r\r");
  EXPECT_EQ(enterZovodamentBasics(e.console, e.state), Step::EnterIncomeAndPrincipal);
  expectRows(e.screen,
             {{10, " Expected Monthly Social Security Income (Max or Other?) (m/x) ? max"},
              {12, " Expected Monthly Social Security Income (Max or Other?) (m/x) ? X"},
              {14, " Your Expected Monthly Social Security Income = ? 700"}});
  // A single user has no spouse page, so the rounded benefit is already stored when the first page
  // ends.
  EXPECT_EQ(e.state.record.ssMonthly, 700);
}

TEST(FirstPage, AcceptedSingleRoundsTheBenefitsAndClearsTheSpouse) {
  Entry e(kSingleFirstPage + "\r");
  // Set to values other than 0, so the test can tell cleared fields from ones never touched.
  e.state.record.spouseSsMonthly = 512;
  e.state.spouseSsComputed = 512.4f;
  e.state.record.spouseAge = 61;
  EXPECT_EQ(enterZovodamentBasics(e.console, e.state), Step::EnterIncomeAndPrincipal);
  // 1025 x 1.00002 = 1025.0205. The small surplus and the 0.1 added before rounding down keep a
  // whole amount from falling to the next lower one: 1025.1205 gives 1025.
  EXPECT_EQ(e.state.ssComputed, 1025.0205078125f);
  EXPECT_EQ(e.state.record.ssMonthly, 1025);
  EXPECT_EQ(e.state.spouseSsComputed, 0);
  EXPECT_EQ(e.state.record.spouseSsMonthly, 0);
  EXPECT_EQ(e.state.record.spouseAge, 0);
  EXPECT_EQ(e.state.record.maritalStatus, 1);
}

TEST(FirstPage, AcceptStepKeys) {
  struct Case {
    const char* name;
    std::string keys;
    Step next;
  };
  // The accept step takes one key without Return: Return or y accepts, n shows the page again,
  // Escape leaves, and other keys are passed over. The key that starts with a null character is
  // built from a list of characters, because a string literal would be cut off at the null.
  const Case cases[] = {
      {"Return", "\r", Step::EnterIncomeAndPrincipal},
      {"y", "y", Step::EnterIncomeAndPrincipal},
      {"Y after ignored keys", "\t" + std::string{'\0', char(72)} + "aY",
       Step::EnterIncomeAndPrincipal},
      {"n redoes the page", "n", Step::EnterZovodamentBasics},
      {"N redoes the page", "N", Step::EnterZovodamentBasics},
      {"Escape leaves", "\x1b", Step::IncompleteFileWarning},
  };
  for (const Case& c : cases) {
    Entry e(kSingleFirstPage + c.keys);
    EXPECT_EQ(enterZovodamentBasics(e.console, e.state), c.next) << c.name;
    // Shows that the step read every key typed, including the ones it ignored.
    EXPECT_TRUE(e.keyboard.exhausted()) << c.name;
  }
}

TEST(FirstPage, EscapeKeepsTheOldRoundedBenefits) {
  Entry e("1995\r65\ry\r62\r4\rm\r\x1b");
  // Old figures that must survive, since the page is left and not accepted.
  e.state.record.ssMonthly = 900;
  e.state.record.spouseSsMonthly = 450;
  EXPECT_EQ(enterZovodamentBasics(e.console, e.state), Step::IncompleteFileWarning);
  // 1025 x 1.035 x 1.035 x 1.00002 = 1098.0276. The yearly growth is 3.5% although the inflation
  // typed is 4: the entered rate plays no part here.
  EXPECT_EQ(e.state.ssComputed, 1098.027587890625f);
  // The computed benefits follow the answers at once, but the rounded ones are replaced only after
  // the page is accepted.
  EXPECT_EQ(e.state.record.ssMonthly, 900);
  EXPECT_EQ(e.state.record.spouseSsMonthly, 450);
  // Every answer typed is in its field.
  EXPECT_EQ(e.state.record.zovodamentYear, 1995);
  EXPECT_EQ(e.state.record.spouseAge, 62);
}

TEST(PageTail, ByEntryMode) {
  struct Case {
    const char* name;
    float entryMode;
    std::string keys;  // after the accepted first page
    Step next;
    float entryModeAfter;
  };
  // Mode 1 goes straight on. Mode 5, the social security update, ends at the menu and turns into
  // 9. Mode 9 shows another screen, where the space bar goes on, Escape goes to the time span, and
  // other keys such as x and Return are ignored.
  const Case cases[] = {
      {"first entry", 1, "", Step::EnterIncomeAndPrincipal, 1},
      {"social security update", 5, "", Step::ZovodamentMenu, 9},
      {"new data, space bar", 9, "x\r ", Step::EnterIncomeAndPrincipal, 9},
      {"new data, escape", 9, "\x1b", Step::AskTimeSpan, 9},
  };
  for (const Case& c : cases) {
    Entry e(kSingleFirstPage + "\r" + c.keys, c.entryMode);
    EXPECT_EQ(enterZovodamentBasics(e.console, e.state), c.next) << c.name;
    EXPECT_EQ(e.state.entryMode, c.entryModeAfter) << c.name;
    // The benefit is rounded in each of the modes, also when Escape ends the additional screen.
    EXPECT_EQ(e.state.record.ssMonthly, 1025) << c.name;
    EXPECT_TRUE(e.keyboard.exhausted()) << c.name;
  }
}

TEST(PageTail, PressEscapeScreen) {
  Entry e(kSingleFirstPage + "\r", 9);
  // No key is left for the additional screen of mode 9, so the routine stops there with the screen
  // still showing.
  EXPECT_THROW(enterZovodamentBasics(e.console, e.state), test_support::OutOfKeys);
  expectRows(e.screen, {{1, ""},
                        {9, ""},
                        {10, "     PRESS SPACE BAR TO CONTINUE"},
                        {11, ""},
                        {12, "      PRESS ESC IF NO FURTHER CHANGES REQUIRED"},
                        {22, ""}});
  // Row 10, column 6 is the P of PRESS: columns count from 1, after five spaces.
  expectColors(e.screen, {{10, 6, "71"}});
}

// Married, 1993, spouse 62, the first page accepted: the answers of the spouse page follow.
struct AfterFirstPage : Entry {
  // Types the answers for both pages at once and runs the first page here, because the spouse page
  // builds on the benefits and ages that it leaves in the state. An EXPECT, as the ASSERT macros
  // can't be used in a constructor.
  explicit AfterFirstPage(const std::string& keys, float entryMode = 1)
      : Entry("1993\r65\ry\r62\r4\rm\r\r" + keys, entryMode) {
    EXPECT_EQ(enterZovodamentBasics(console, state), Step::EnterSpouseSocialSecurity);
  }
};

TEST(SpousePage, BasisStartCodeAndBenefit) {
  struct Case {
    const char* name;
    std::string keys;
    float basis;
    float startCode;
    float spouseSsMonthly;
  };
  // Basis 1 is the share of the user's benefit: half of 1025 is 512.5, stored as 512. Basis 2 is
  // the spouse's own maximum, reduced for an early start. Basis 3 is a typed amount, which only
  // loses its fraction: 600.5 gives 600 even with a start at 63.
  const Case cases[] = {
      {"not entitled: the spousal share at 65", "n\r65\r", 1, 5, 512},
      {"own maximum at 62", "Y\rM\r62\r", 2, 2, 820},  // 0.80004 x 1025 = 820.04
      {"typed in", "y\rx\r600.5\r63\r", 3, 3, 600},
  };
  for (const Case& c : cases) {
    AfterFirstPage e(c.keys + "\r");
    EXPECT_EQ(enterSpouseSocialSecurity(e.console, e.state), Step::EnterIncomeAndPrincipal)
        << c.name;
    EXPECT_EQ(e.state.spouseSsBasis, c.basis) << c.name;
    EXPECT_EQ(e.state.record.spouseSsStartCode, c.startCode) << c.name;
    EXPECT_EQ(e.state.record.spouseSsMonthly, c.spouseSsMonthly) << c.name;
    // For a married user the first page leaves this field unrounded; the spouse page rounds both
    // benefits.
    EXPECT_EQ(e.state.record.ssMonthly, 1025) << c.name;
  }
}

TEST(SpousePage, LayoutAndQuestionsAskedAgain) {
  // q and 61 are turned down and asked again; the keys then end at the accept step.
  AfterFirstPage e("y\rq\rx\r600\r61\r64\r");
  EXPECT_THROW(enterSpouseSocialSecurity(e.console, e.state), test_support::OutOfKeys);
  expectRows(e.screen, {{2, " Has Spouse Worked Enough to be Entitled to"},
                        {3, "               to Own Social Security (y/n) ? y"},
                        {4, ""},
                        {5, " Spouse's Expected Monthly Social Security"},
                        {6, "        Income (Maximum or Other) (m/x) ? q"},
                        {7, ""},
                        {8, " Spouse's Expected Monthly Social Security"},
                        {9, "        Income (Maximum or Other) (m/x) ? x"},
                        {11, " Spouse's Expected Monthly Soc. Sec. Income = ? 600"},
                        {13, " Spouse's Social Security to Start at Age 62, 63, 64, 65: ? 61"},
                        {15, " Spouse's Social Security to Start at Age 62, 63, 64, 65: ? 64"},
                        {22, std::string("     ") + kCorrect},
                        {23, kAccept}});
  // Rounded before the accept step.
  EXPECT_EQ(e.state.record.spouseSsMonthly, 600);
}

TEST(SpousePage, OtherAnswerShowsThePageAgainAndEscapeLeaves) {
  // Unlike on the first page, an answer other than y or n is not asked again on the spot: the
  // routine returns its own step, and the caller shows the whole page anew.
  AfterFirstPage again("yes\r");
  EXPECT_EQ(enterSpouseSocialSecurity(again.console, again.state), Step::EnterSpouseSocialSecurity);

  AfterFirstPage leave("n\r62\r\x1b");
  EXPECT_EQ(enterSpouseSocialSecurity(leave.console, leave.state), Step::IncompleteFileWarning);
  // The first n answers the question and needs Return; the last n is the accept key and needs
  // none.
  AfterFirstPage redo("n\r62\rn");
  EXPECT_EQ(enterSpouseSocialSecurity(redo.console, redo.state), Step::EnterSpouseSocialSecurity);

  // The update of social security ends after the spouse page.
  AfterFirstPage update("n\r62\r\r", 5);
  EXPECT_EQ(enterSpouseSocialSecurity(update.console, update.state), Step::ZovodamentMenu);
  EXPECT_EQ(update.state.entryMode, 9);
}

TEST(IncomePage, AmountsInSlotsAndLayout) {
  // Six amounts and the accept key. A negative amount is taken as typed, with no notice.
  Entry e("1000\r-500\r200.25\r100000\r50000\r25000\r\r");
  EXPECT_EQ(enterIncomeAndPrincipal(e.console, e.state), Step::EnterInterestRates);
  expectRows(e.screen, {{2, " ENTER MONTHLY AMOUNTS"},
                        {4, "   Pension/Annuity Income ? 1000"},
                        {6, "   Real Estate Income ? -500"},
                        {8, "   Other Income ? 200.25"},
                        {10, "ENTER PRINCIPAL AMOUNTS"},
                        {12, "   IRA/Keogh ? 100000"},
                        {14, "   Savings Accts/Bonds ? 50000"},
                        {16, "   Stocks/Mutual Funds ? 25000"},
                        {22, std::string("     ") + kCorrect},
                        {23, kAccept}});
  // Each position is the first letter of its text: column 2, 1 and 4 after one, no and three
  // spaces.
  expectColors(e.screen, {{2, 2, "07"}, {10, 1, "07"}, {12, 4, "71"}});
  const ZovodamentRecord& r = e.state.record;
  EXPECT_EQ(r.pensionMonthly, 1000);
  EXPECT_EQ(r.realEstateMonthly, -500);
  EXPECT_EQ(r.otherMonthly, 200.25f);
  EXPECT_EQ(r.iraBalance, 100000);
  EXPECT_EQ(r.savingsBalance, 50000);
  EXPECT_EQ(r.stocksBalance, 25000);
}

TEST(InterestPage, AnswersGiveRates) {
  struct Case {
    const char* answer;
    float inflationPercent;
    float rate;
  };
  const Case cases[] = {
      {"7.5", 0, 0.075f},      {"abc", 0, 0},     {"i", 4, 0.07f}, {"I", 3, 0.065f},
      {"8% a year", 0, 0.08f}, {"-2", 0, -0.02f}, {"i5", 4, 0},    {"\x1b", 4, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(interestRate(c.answer, c.inflationPercent), c.rate) << c.answer;
  }
  // An empty answer gives no rate at all, which is different from 0: the page shows the notice and
  // asks again.
  EXPECT_EQ(interestRate("", 4), std::nullopt);
  // 1e39 is more than single precision can hold, and the conversion fails instead of giving
  // infinity.
  EXPECT_EQ(failureOf([] { interestRate("1e39", 4); }), "Overflow");
}

TEST(InterestPage, EmptyAnswerIsReenteredThenRatesStored) {
  // The first Return is the empty answer to the first question; i then stands for 5% + 4% / 2 =
  // 7%.
  Entry e("\ri\r7.5\r3\r\r");
  e.state.record.inflationPercent = 4;
  EXPECT_EQ(enterInterestRates(e.console, e.state), Step::EnterOtherInputData);
  expectRows(e.screen,
             {{2, "INTEREST ON IRA, SAVINGS & STOCKS"},
              {4, "   Interest rate may be inflation-based (i) with rate = 5% + one-half"},
              {5, "     the inflation rate, -- or any other value (in %) from your input."},
              {7, "   Interest Expected on IRA (i/%) ?"},
              {8, "  ??Reenter"},
              {10, "   Interest Expected on IRA (i/%) ? i"},
              {12, "   Interest Expected on Savings (i/%) ? 7.5"},
              {14, "   Expected Dividend Rate on Stocks (in %) ? 3"},
              {17, kCorrectIndented},
              {18, kAccept}});
  EXPECT_EQ(e.state.record.iraRate, 0.07f);
  EXPECT_EQ(e.state.record.savingsRate, 0.075f);
  EXPECT_EQ(e.state.record.dividendRate, 0.03f);
}

TEST(InterestPage, InflationChangeReturnsToTheMenu) {
  // In mode 4 the accepted page returns to the menu and the mode becomes 9, where the first entry
  // would go on to the other data.
  Entry e("i\ri\r2\ry", 4);
  e.state.record.inflationPercent = 6;
  EXPECT_EQ(enterInterestRates(e.console, e.state), Step::ZovodamentMenu);
  EXPECT_EQ(e.state.entryMode, 9);
  // 5% + 6% / 2 = 8%.
  EXPECT_EQ(e.state.record.savingsRate, 0.08f);

  Entry leave("1\r2\r3\r\x1b", 4);
  EXPECT_EQ(enterInterestRates(leave.console, leave.state), Step::IncompleteFileWarning);
  // Leaving with Escape keeps mode 4; only an accepted page changes it.
  EXPECT_EQ(leave.state.entryMode, 4);
}

TEST(OtherDataPage, PensionAndRealEstateChoices) {
  struct Case {
    const char* name;
    float realEstateMonthly;
    std::string keys;
    float pensionCola;
    float pensionColaPercent;
    float realEstateGrowth;
    float realEstateGrowthPercent;
  };
  // The fields start at 7, 8, 9 and 10 to show which ones a choice leaves alone.
  const Case cases[] = {
      {"no adjustment, no real estate", 0, "n\r", 0, 8, 9, 10},
      {"keeps pace", 0, "y\rk\r", 1, 8, 9, 10},
      {"fixed", 0, "Y\rF\r", 0, 8, 9, 10},
      {"intermediate: half the inflation", 0, "y\ri\r", 2, 2.5f, 9, 10},
      {"real estate keeps pace", 500, "N\rk\r", 0, 8, 1, 10},
      {"h counts as k", 500, "n\rh\r", 0, 8, 1, 10},
      {"an empty answer counts as k", 500, "n\r\r", 0, 8, 1, 10},
      {"grows faster", 500, "n\rG\r1.5\r", 0, 8, 2, 1.5f},
  };
  for (const Case& c : cases) {
    Entry e(c.keys + "\r");
    ZovodamentRecord& r = e.state.record;
    // The intermediate choice takes half of this.
    r.inflationPercent = 5;
    // An amount of 0 leaves out the real estate question, so those cases have no key for it.
    r.realEstateMonthly = c.realEstateMonthly;
    r.pensionCola = 7;
    r.pensionColaPercent = 8;
    r.realEstateGrowth = 9;
    r.realEstateGrowthPercent = 10;
    EXPECT_EQ(enterOtherInputData(e.console, e.state), Step::OfferToSave) << c.name;
    EXPECT_EQ(r.pensionCola, c.pensionCola) << c.name;
    EXPECT_EQ(r.pensionColaPercent, c.pensionColaPercent) << c.name;
    EXPECT_EQ(r.realEstateGrowth, c.realEstateGrowth) << c.name;
    EXPECT_EQ(r.realEstateGrowthPercent, c.realEstateGrowthPercent) << c.name;
    // A question too many would throw OutOfKeys; this catches the opposite, a question that was
    // not asked.
    EXPECT_TRUE(e.keyboard.exhausted()) << c.name;
  }
}

TEST(OtherDataPage, LayoutWithEveryQuestion) {
  // "maybe" and x are asked again two rows further down; the keys end at the real estate choice.
  Entry e("maybe\ry\rx\ri\r");
  e.state.record.realEstateMonthly = 500;
  EXPECT_THROW(enterOtherInputData(e.console, e.state), test_support::OutOfKeys);
  expectRows(e.screen, {{2, "OTHER INPUT DATA"},
                        {4, "   Does your pension have cost-of-living adjustments (y/n) ? maybe"},
                        {6, "   Does your pension have cost-of-living adjustments (y/n) ? y"},
                        {8, "    Your choices are:"},
                        {10, "     Keeps Pace with Inflation        (k)"},
                        {11, "     Fixed Pension, No Adjustment     (f)"},
                        {12, "     Intermediate                     (i)"},
                        {14, "     What is your Situation (k/f/i) ? x"},
                        {16, "     What is your Situation (k/f/i) ? i"},
                        {18, "   Real Estate Income:"},
                        {20, "    Keeps pace with inflation (Default value)  (k)"},
                        {21, "    Grows faster than inflation                 (g)"},
                        {23, "    What is your choice  (k/g) ?"},
                        {24, ""}});
}

TEST(OtherDataPage, WithoutRealEstateTheAcceptStepFollowsThePension) {
  // The real estate income is left at 0 here. The first n answers the pension question and the
  // second is the accept key, which shows the page again.
  Entry e("n\rn");
  EXPECT_EQ(enterOtherInputData(e.console, e.state), Step::EnterOtherInputData);
  expectRows(e.screen, {{4, "   Does your pension have cost-of-living adjustments (y/n) ? n"},
                        {5, ""},
                        {6, kCorrectIndented},
                        {7, kAccept},
                        {8, ""}});
}

// Leaving at any page's accept step ends the entry with the warning; "n" shows the same page.
TEST(AcceptStep, EveryLaterPageLeavesOrRedoes) {
  using PageRoutine = Step (*)(console::Console&, ZovodaState&);
  struct Case {
    const char* name;
    PageRoutine page;
    std::string answers;
    // The step that shows this page again, expected after N.
    Step self;
  };
  const Case cases[] = {
      {"income", enterIncomeAndPrincipal, "1\r2\r3\r4\r5\r6\r", Step::EnterIncomeAndPrincipal},
      {"interest", enterInterestRates, "i\r5\r3\r", Step::EnterInterestRates},
      {"other data", enterOtherInputData, "n\rk\r", Step::EnterOtherInputData},
  };
  for (const Case& c : cases) {
    // Escape gives the same step for every page, while N gives the page's own.
    for (const auto& [key, next] :
         {std::pair{"\x1b", Step::IncompleteFileWarning}, std::pair{"N", c.self}}) {
      Entry e(c.answers + key, 9);
      // Needed by the other data page, which otherwise would not ask the question that k answers.
      // The income page overwrites it with its own third of a page of answers.
      e.state.record.realEstateMonthly = 100;
      EXPECT_EQ(c.page(e.console, e.state), next) << c.name << " " << key;
      EXPECT_TRUE(e.keyboard.exhausted()) << c.name << " " << key;
    }
  }
}

// With the space after the question mark, where the answer begins; the layout test below compares
// the rows without it.
const std::string kSaveQuestion = "    Do you want to save these Zovodament Data on disk (y/n) ? ";

TEST(SaveQuestion, Answers) {
  struct Case {
    const char* name;
    std::string keys;
    Step next;
    bool saved;
  };
  // Only a single y or n in either case counts: "yes" and an empty line are asked again. Both y
  // and n go on to show the data, and Escape returns to the menu without saving.
  const Case cases[] = {
      {"y saves", "y\r", Step::ShowZovodamentData, true},
      {"Y after other answers", "yes\r\rY\r", Step::ShowZovodamentData, true},
      {"n", "N\r", Step::ShowZovodamentData, false},
      {"escape", "\x1b", Step::ZovodamentMenu, false},
  };
  for (const Case& c : cases) {
    // The file goes into the current folder. A new folder for each case keeps the RP of one case
    // from being found by the next.
    test_support::InScratchFolder folder;
    Entry e(c.keys);
    // Any record with state 9 would skip the question, as the test of a change in assets shows.
    e.state.record.dataState = 1;
    e.state.record.zovodamentYear = 1995;
    EXPECT_EQ(offerToSave(e.console, e.state), c.next) << c.name;
    EXPECT_EQ(folder.exists("RP"), c.saved) << c.name;
    EXPECT_EQ(e.textAt(7), "  If you save this file it will replace current file on disk")
        << c.name;
    EXPECT_EQ(e.textAt(9, 1, kSaveQuestion), kSaveQuestion) << c.name;
    // The message appears only when the file is written.
    EXPECT_EQ(e.textAt(12), c.saved ? "    SAVING THE FILE" : "") << c.name;
  }
}

TEST(SaveQuestion, AskedAgainAfterAnEmptyLine) {
  // No scratch folder is needed: neither answer is a y, so the routine never gets as far as
  // writing.
  Entry e("yes\r\r");
  EXPECT_THROW(offerToSave(e.console, e.state), test_support::OutOfKeys);
  const std::string question = "    Do you want to save these Zovodament Data on disk (y/n) ?";
  expectRows(e.screen,
             {{9, question + " yes"}, {10, ""}, {11, question}, {12, ""}, {13, question}});
}

TEST(SaveQuestion, ChangeInAssetsGoesToTheTimeSpanUnsaved) {
  test_support::InScratchFolder folder;
  // No keys at all: if the question were asked, the routine would throw OutOfKeys.
  Entry e("");
  e.state.record.dataState = 9;
  EXPECT_EQ(offerToSave(e.console, e.state), Step::AskTimeSpan);
  EXPECT_FALSE(folder.exists("RP"));
  EXPECT_EQ(e.textAt(7), "");
}

TEST(UpdateSocialSecurity, ScreenThenTheFirstPageWithTheNewFigures) {
  // The x is ignored at the last prompt, which waits for the space bar.
  Entry e("1100\r1994\rx ");
  EXPECT_EQ(updateSocialSecurity(e.console, e.state), Step::EnterZovodamentBasics);
  // Mode 5 makes the first page, called next, end at the menu instead of going on to the income
  // page.
  EXPECT_EQ(e.state.entryMode, 5);
  EXPECT_EQ(e.state.maxBenefit, 1100);
  EXPECT_EQ(e.state.normalizationYear, 1994);
  expectRows(e.screen, {{1, ""},
                        {2, "  In this program monthly social security benefits at age 65 for"},
                        {3, "  a single person who has contributed maximum s.s.(F.I.C.A.) tax"},
                        {4, "  is $1025 (based on 1993 soc. sec. information).  This number is"},
                        {5, "  the soc. sec. data base.  The current menu allows you to"},
                        {6, "  increase (or change) this number to handle future cost-of-living"},
                        {7, "  adjustments."},
                        {8, ""},
                        {9, "  Maximum single-person age-65 monthly social security benefit = ?"},
                        {10, "  Enter 1025 or ? ? 1100"},
                        {11, ""},
                        {12, "  Normalized to Year (Date) ? 1994"},
                        {15, "  The values you have just entered will be used by this program"},
                        {16, "  until you return to DOS.   It is not, however, a"},
                        {17, "  permanent change is the disk program."},
                        {20, "          PRESS SPACE BAR TO CONTINUE"}});

  // Typed into the same console, so the first page works with the state the update left. The year
  // 1994 equals the new base year, and the 1100 is not grown.
  e.keyboard.type("1994\r65\rn\r4\rm\r\r");
  EXPECT_EQ(enterZovodamentBasics(e.console, e.state), Step::ZovodamentMenu);
  EXPECT_EQ(e.state.record.ssMonthly, 1100);  // floor(1100 x 1.00002 + 0.1)
  // Back to 9: the update mode lasts for one pass through the pages only.
  EXPECT_EQ(e.state.entryMode, 9);
}

}  // namespace
}  // namespace zovoda
