// The rules that the registration dialogs and the import share, table by table, with the host's base
// functions and code tables behind them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "rtl/json_parse.h"
#include "velquor/core/tests/view_services.h"
#include "velquor/employee/contact_checks.h"
#include "velquor/employee/document_countries.h"
#include "velquor/employee/id_card_number.h"
#include "velquor/employee/insurance_row_rules.h"
#include "velquor/employee/person_key.h"
#include "velquor/employee/wage_text.h"

namespace velquor {
namespace {

// Runs tables of input and expected result through the rules for card numbers, person keys,
// contact fields, document countries, insurance rows and wages. The fixture holds the host
// services that some of these rules call, so they are in place before a test body starts and go
// away after it. GoogleTest builds a new fixture for each test, so no state passes from one to the
// next.
class RegistrationRulesTest : public ::testing::Test {
protected:
  // No test uses this member by name; it is here for what its construction sets up and must
  // outlive the rule calls.
  testing::ViewServices services_;
};

TEST_F(RegistrationRulesTest, ShortCardNumbersAreCheckedByDigitsMonthAndDay) {
  struct ShortCardCase {
    const char* number;
    bool valid;
  };
  // Fifteen characters hold the area, then yymmdd, then a serial: 110101 900307 001 is 7 March.
  // February is allowed 29 days whatever the year, so 900229 passes although 1990 was no leap
  // year, and 900230 fails. A letter is refused in any place, even an X at the end.
  const ShortCardCase cases[] = {
      {"110101900307001", true},   {"110101901231001", true},  {"110101900229001", true},
      {"110101900230001", false},  {"110101900431001", false}, {"110101900430001", true},
      {"110101900631001", false},  {"110101900931001", false}, {"110101901131001", false},
      {"110101901331001", false},  {"110101900132001", false}, {"11010190030700X", false},
      {"1101019A0307001", false},
  };
  for (const auto& card : cases) {
    // Starts non-empty so that a valid number has to clear the message, not merely leave it
    // untouched.
    std::string message = "left over";
    EXPECT_EQ(TImportQznry::CheckSfzhm(card.number, message), card.valid) << card.number;
    EXPECT_EQ(message, card.valid ? "" : "身份证号码不合法，请重新输入。") << card.number;
  }
}

TEST_F(RegistrationRulesTest, OtherLengthsGoToTheHostsCheckWhichGivesTheMessage) {
  std::string message;
  // The eighteenth character is a check character computed from the first seventeen. Here it is X,
  // so the same number ending in 1 is refused on the next line.
  EXPECT_TRUE(TImportQznry::CheckSfzhm("11010519491231002X", message));
  EXPECT_FALSE(TImportQznry::CheckSfzhm("110105194912310021", message));
  EXPECT_FALSE(message.empty());
  EXPECT_FALSE(TImportQznry::CheckSfzhm("1101051949", message));
  EXPECT_FALSE(message.empty());
}

TEST_F(RegistrationRulesTest, BirthDateAndSexComeFromTheCardNumber) {
  struct CardFactsCase {
    const char* number;
    const char* csrq;
    const char* xb;
  };
  // A short number gets the century 19 and shows the sex in its last digit, odd for "1" and even
  // for "2". A long number shows it in the seventeenth digit: ...0037 has a 3 there and gives "1",
  // ...002X has a 2 and gives "2". A number of another length yields two empty texts, not an
  // error.
  const CardFactsCase cases[] = {
      {"110101900307001", "1990-03-07", "1"},
      {"110101900307002", "1990-03-07", "2"},
      {"110105194912310037", "1949-12-31", "1"},
      {"11010519491231002X", "1949-12-31", "2"},
      {"1101051949", "", ""},
  };
  for (const auto& card : cases) {
    const CardBirthAndSex facts = BirthAndSexOfCard(card.number);
    EXPECT_EQ(facts.csrq, card.csrq) << card.number;
    EXPECT_EQ(facts.xb, card.xb) << card.number;
  }
}

TEST_F(RegistrationRulesTest, PersonKeysJoinTheIdentityWithTheNumberNormalizedForResidentCards) {
  const nlohmann::json lower = {{"xm", "张三"}, {"zjlxDm", "201"}, {"zjhm", "11010519491231002x"}, {"sjgghdqDm", "156"}};
  nlohmann::json upper = lower;
  upper["zjhm"] = "11010519491231002X";
  EXPECT_EQ(PersonKey(lower), "张三_201_11010519491231002X_156");
  EXPECT_EQ(PersonKey(lower), PersonKey(upper));
  // Only the resident card, type 201, has its number put in upper case; for this type the small
  // letters remain, so e1234x and E1234X would be different people.
  const nlohmann::json passport = {{"xm", "Ann"}, {"zjlxDm", "208"}, {"zjhm", "e1234x"}, {"sjgghdqDm", "840"}};
  EXPECT_EQ(PersonKey(passport), "Ann_208_e1234x_840");
  // Missing and null fields count as empty but keep their separators, so four parts always give
  // three underscores. A number in a text field is written out as text.
  EXPECT_EQ(PersonKey(nlohmann::json::object()), "___");
  EXPECT_EQ(PersonKey({{"xm", 5}, {"zjhm", nullptr}}), "5___");
}

TEST_F(RegistrationRulesTest, ContactFieldsPassTheirLengthsAndTheHostsChecks) {
  EXPECT_TRUE(IsValidYddh("13800138000"));
  // In turn: empty, ten digits, twelve digits, a first digit other than 1, and a letter among
  // eleven characters.
  for (const char* wrong : {"", "1380013800", "138001380001", "23800138000", "1380013800a"}) {
    EXPECT_FALSE(IsValidYddh(wrong)) << wrong;
  }
  EXPECT_TRUE(IsValidOptionalEmail(""));
  EXPECT_TRUE(IsValidOptionalEmail("hr@example.com"));
  EXPECT_FALSE(IsValidOptionalEmail("hr.example.com"));
  EXPECT_TRUE(IsValidOptionalYzbm(""));
  EXPECT_TRUE(IsValidOptionalYzbm("518000"));
  for (const char* wrong : {"51800", "5180001", "51800a"}) EXPECT_FALSE(IsValidOptionalYzbm(wrong)) << wrong;
}

TEST_F(RegistrationRulesTest, CountriesFollowTheDocumentType) {
  EXPECT_EQ(CountriesOfDocumentType("201"), (std::vector<std::string>{"156"}));
  EXPECT_EQ(CountriesOfDocumentType("210"), (std::vector<std::string>{"344", "446"}));
  // An unknown type gives no list at all, which differs from an empty list; the fit check below
  // then refuses the country.
  EXPECT_EQ(CountriesOfDocumentType("999"), std::nullopt);
  EXPECT_TRUE(CountryFitsDocumentType("208", "840"));
  EXPECT_FALSE(CountryFitsDocumentType("201", "840"));
  EXPECT_FALSE(CountryFitsDocumentType("999", "156"));
}

TEST_F(RegistrationRulesTest, RowsOfOneTypeConflictUnlessOneStopsBeforeTheOtherStarts) {
  struct OverlapCase {
    const char* rows;
    bool overlapping;
  };
  // A row with czlx 3 ends in tzjfyf, the others begin in ksjfyf. The end must lie strictly before
  // the start: 2023-05 against 2023-06 is fine, 2023-05 against 2023-05 conflicts. The order of
  // the rows does not matter, two stops never conflict, and rows without months do. The longer
  // mixed case has its conflicting pair apart from each other and its czlx as text. Anything but
  // an array has no overlap.
  const OverlapCase cases[] = {
      {R"([{"xzlxDm":"110","czlx":3,"tzjfyf":"2023-05"},{"xzlxDm":"110","czlx":1,"ksjfyf":"2023-06"}])", false},
      {R"([{"xzlxDm":"110","czlx":3,"tzjfyf":"2023-05"},{"xzlxDm":"110","czlx":1,"ksjfyf":"2023-05"}])", true},
      {R"([{"xzlxDm":"110","czlx":1,"ksjfyf":"2023-06"},{"xzlxDm":"110","czlx":3,"tzjfyf":"2023-05"}])", false},
      {R"([{"xzlxDm":"110","czlx":1,"ksjfyf":"2023-04"},{"xzlxDm":"110","czlx":3,"tzjfyf":"2023-05"}])", true},
      {R"([{"xzlxDm":"110","czlx":3,"tzjfyf":"2023-05"},{"xzlxDm":"110","czlx":3,"tzjfyf":"2023-09"}])", false},
      {R"([{"xzlxDm":"110","czlx":1},{"xzlxDm":"110","czlx":2}])", true},
      {R"([{"xzlxDm":"110","czlx":1},{"xzlxDm":"210","czlx":1},{"xzlxDm":"310","czlx":0}])", false},
      {R"([{"xzlxDm":"110","czlx":0},{"xzlxDm":"210","czlx":1},{"xzlxDm":"110","czlx":"3","tzjfyf":"2024-01"}])",
       true},
      {R"([])", false},
      {R"({"xzlxDm":"110"})", false},
  };
  for (const auto& rowCase : cases) {
    EXPECT_EQ(HasOverlappingTypes(rtl::ParseJson(rowCase.rows)), rowCase.overlapping) << rowCase.rows;
  }
}

TEST_F(RegistrationRulesTest, AChangeWithEveryRowStoppedLeavesNothingInForce) {
  EXPECT_TRUE(NothingLeftInForce(rtl::ParseJson(R"([{"czlx":3},{"czlx":"3"}])")));
  EXPECT_FALSE(NothingLeftInForce(rtl::ParseJson(R"([{"czlx":3},{"czlx":0}])")));
  // An empty list must not count as "every row stopped", which a plain all-of test would report.
  EXPECT_FALSE(NothingLeftInForce(nlohmann::json::array()));
}

// Only -1 stands for a wage not given; another negative wage is shown.
TEST_F(RegistrationRulesTest, WagesAreReadWithoutGroupSeparatorsAndShownWithTwoDecimals) {
  struct WageCase {
    const char* text;
    double wage;
    const char* shown;
  };
  // Empty and unreadable texts end up as the same value as a typed -1, and so are shown as
  // nothing. A real zero is kept apart from them and shown as 0.00.
  const WageCase cases[] = {
      {"12,345.6", 12345.6, "12,345.60"}, {"8000", 8000, "8,000.00"}, {"0", 0, "0.00"},
      {"", kWageNotGiven, ""},            {"abc", kWageNotGiven, ""}, {"1.2.3", kWageNotGiven, ""},
      {"-1", kWageNotGiven, ""},          {"-2.5", -2.5, "-2.50"},
  };
  for (const auto& wage : cases) {
    EXPECT_DOUBLE_EQ(ReadWage(wage.text), wage.wage) << wage.text;
    EXPECT_EQ(WageText(ReadWage(wage.text)), wage.shown) << wage.text;
  }
}

}  // namespace
}  // namespace velquor
