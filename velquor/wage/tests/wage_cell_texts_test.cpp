// The by-type grid page reads its fee and wage texts through readers that keep their buffers and the
// last wage's text from cell to cell; what a cell shows must not depend on the cells read before it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/scripted/wage_type_items.h"
#include "velquor/wage/wage_amount_text.h"
#include "velquor/wage/wage_fee_choices.h"

namespace velquor {
namespace {

rtl::ComPtr<host::IWageFeeOption> UnitFeeOption(std::vector<host::WageFeeChoice> choices, const std::string& selected) {
  auto person = std::make_shared<host::WageTypePerson>();
  host::WageTypeEntry entry;
  entry.unitFee = {std::move(choices), selected};
  person->entries.push_back(entry);
  // Only the option holds the entry: its reference keeps the entry alive.
  rtl::ComPtr<host::IWageFeeOption> option;
  rtl::MakeCom<host::WageTypeEntryItem>(person, 0)->GetUnitFeeOption(option);
  return option;
}

TEST(WageFeeCellReaderTest, EachOptionShowsItsOwnSelectedChoiceWhateverWasReadBefore) {
  const std::vector<host::WageFeeChoice> two = {{"A", "480.00", "按基数"}, {"B", "1,960.00", "按工资（含补贴）"}};
  struct Case {
    std::vector<host::WageFeeChoice> choices;
    std::string selected;
    std::string text;
    bool hasChoices;
  };
  // In this order: a long text, then a key among none of the choices, no choices, and a short text.
  const std::vector<Case> cases = {
      {two, "B", "1,960.00|按工资（含补贴）", true},
      {two, "X", "", true},
      {two, "", "", true},
      {{}, "A", "--", false},
      {two, "A", "480.00|按基数", true},
  };
  WageFeeCellReader reader;
  for (const Case& c : cases) {
    rtl::ComPtr<host::IWageFeeOption> option = UnitFeeOption(c.choices, c.selected);
    EXPECT_EQ(reader.Read(*option), c.text) << c.selected;
    EXPECT_EQ(reader.HadChoices(), c.hasChoices) << c.selected;
    EXPECT_EQ(WageFeeCellText(*option), c.text) << c.selected;
  }
}

TEST(NewWageTextsTest, EachAmountShowsAsItsOwnTextWhateverCameBefore) {
  struct Case {
    double amount;
    std::string text;
  };
  const std::vector<Case> cases = {{6010.5, "6,010.50"}, {6010.5, "6,010.50"}, {kNoWage, ""},
                                   {kNoWage, ""},       {1234567.891, "1,234,567.89"}, {0, "0.00"},
                                   {6010.5, "6,010.50"}};
  NewWageTexts texts;
  for (const Case& c : cases) EXPECT_EQ(texts.Of(c.amount), c.text) << c.amount;
  // Zero and minus zero compare equal but are kept apart, as the single text keeps them.
  for (double amount : {0.0, -0.0, 0.0}) EXPECT_EQ(texts.Of(amount), NewWageText(amount)) << amount;
}

}  // namespace
}  // namespace velquor
