// Offsets against deductible balances in whole cents: the automatic offset in grid order, the edit rules
// with their warnings, and texts that are no amount.

#include "velquor/declaration/deductible_offsets.h"

#include <gtest/gtest.h>

#include "host/scripted/scripted_rcsb_mx.h"

namespace velquor {
namespace {

// The item's codes joined without separators: 440305000, DW001, 10201, 102010700 and 10201070.
// Neither sjly nor ybtfe is part of it, so items differing in those alone draw on one balance.
constexpr char kOffsetKey[] = "440305000DW0011020110201070010201070";

rtl::ComPtr<host::IRcsbMx> OffsetItem(double ybtfe, const char* sjly = "01") {
  return rtl::MakeCom<host::ScriptedRcsbMx>(
      nlohmann::json{{"sbjbjgDm", "440305000"}, {"dwbh", "DW001"}, {"zsxmDm", "10201"}, {"zspmDm", "102010700"},
                     {"zszmDm", "10201070"}, {"sjly", sjly}, {"ybtfe", ybtfe}},
      std::make_shared<host::ScriptedOperations>("IRcsbMx", std::make_shared<host::CallJournal>()));
}

// The getters write through a reference, so passing the member pointer lets one helper read either
// the offset or the amount to pay.
std::string OffsetText(host::IRcsbMx& item, void (host::IRcsbMx::*getter)(std::string&)) {
  std::string text;
  (item.*getter)(text);
  return text;
}

// With 1000 and two items of 600, the first takes 600.00 and pays nothing; the second takes the
// last 400.00 and pays 200.00. A third item finds nothing left and stays blank but may still be
// offset by hand, unlike one whose balance was zero from the start.
TEST(DeductibleOffsetsTest, ItemsTakeTheBalanceInGridOrderUntilItIsUsedUp) {
  struct AutoOffsetCase {
    std::string switchOn, balance;
    std::vector<double> payables;
    std::vector<const char*> sjly;
    std::vector<std::pair<std::string, std::string>> offsetsAndToPay;
    std::vector<bool> mayOffset;
  } const autoCases[] = {
      {"Y", "1000", {600, 600}, {"01", "01"}, {{"600.00", "0.00"}, {"400.00", "200.00"}}, {true, true}},
      {"Y", "1000", {600, 600, 50}, {"01", "01", "01"}, {{"600.00", "0.00"}, {"400.00", "200.00"}, {"", ""}}, {true, true, true}},
      {"Y", "0", {600}, {"01"}, {{"", ""}}, {false}},
      {"Y", "1,000.00", {0.1 + 0.2}, {"01"}, {{"0.30", "0.00"}}, {true}},
      {"Y", "abc", {600}, {"01"}, {{"", ""}}, {false}},
      {"N", "1000", {600}, {"01"}, {{"", ""}}, {false}},
      {"Y", "1000", {600, -5}, {"03", "01"}, {{"", ""}, {"", ""}}, {false, false}},
  };
  for (const AutoOffsetCase& c : autoCases) {
    DeductibleBalances balances;
    balances.Assign({std::string(kOffsetKey) + "=" + c.balance, "other=5"});
    // A working copy that shrinks from item to item, while balances keeps the full amounts that
    // decide whether an offset is allowed at all.
    std::map<std::string, Cents> remaining = balances.All();
    for (size_t i = 0; i < c.payables.size(); ++i) {
      rtl::ComPtr<host::IRcsbMx> item = OffsetItem(c.payables[i], c.sjly[i]);
      // A leftover offset shows that the old value is replaced or cleared even when the item gets
      // nothing, as with the switch off.
      item->SetDjje("9.99");
      EXPECT_EQ(BalanceKey(*item), kOffsetKey);
      EXPECT_EQ(OffsetAutomatically(*item, c.switchOn == "Y", balances, remaining), c.mayOffset[i]) << c.balance << i;
      EXPECT_EQ(OffsetText(*item, &host::IRcsbMx::GetDjje), c.offsetsAndToPay[i].first) << c.balance << i;
      EXPECT_EQ(OffsetText(*item, &host::IRcsbMx::GetSjjnfe), c.offsetsAndToPay[i].second) << c.balance << i;
    }
  }
}

TEST(DeductibleOffsetsTest, AnEditedOffsetStaysWithinTheItemAndTheBalanceOfItsKey) {
  // others is what further items of the same key already use, in cents. Blank text clears without
  // a warning; zero, negative or unreadable text clears with one.
  struct EditOffsetCase {
    std::string text;
    Cents others;
    OffsetEdit::Outcome outcome;
    Cents offset;
    std::string warning;
  } const editCases[] = {
      {"", 0, OffsetEdit::kCleared, 0, ""},
      {"  ", 0, OffsetEdit::kCleared, 0, ""},
      {"0", 0, OffsetEdit::kCleared, 0, "抵缴金额可为空，不可为0或负数"},
      {"-5", 0, OffsetEdit::kCleared, 0, "抵缴金额可为空，不可为0或负数"},
      {"abc", 0, OffsetEdit::kCleared, 0, "抵缴金额可为空，不可为0或负数"},
      {"5abc", 0, OffsetEdit::kCleared, 0, "抵缴金额可为空，不可为0或负数"},
      {"1,000.00", 0, OffsetEdit::kAboveItem, 0, "最多可抵缴：600.00"},
      {"1234567890123456789012345", 0, OffsetEdit::kAboveItem, 0, "最多可抵缴：600.00"},
      {"700", 0, OffsetEdit::kAboveItem, 0, "最多可抵缴：600.00"},
      {"600.004", 0, OffsetEdit::kSet, 60000, ""},
      {" 1,23.5 ", 0, OffsetEdit::kSet, 12350, ""},
      {"500", 60000, OffsetEdit::kAboveBalance, 0, "可抵缴上限为：1,000.00"},
      {"400", 60000, OffsetEdit::kSet, 40000, ""},
      {"400.01", 60000, OffsetEdit::kAboveBalance, 0, "可抵缴上限为：1,000.00"},
  };
  for (const EditOffsetCase& c : editCases) {
    // The item owes 600.00 and the balance is 1,000.00. With 600.00 used by others, 400 just fits
    // and 400.01 does not. The item's limit is tested first, so the 25-digit text is reported
    // against 600.00. Rounding precedes the comparison, so 600.004 passes as 60000 cents.
    const OffsetEdit edit = EditOffset(c.text, 60000, c.others, 100000);
    EXPECT_EQ(edit.outcome, c.outcome) << c.text;
    // The offset is nonzero just for kSet; a refused amount is not cut down to the limit.
    EXPECT_EQ(edit.offset, c.offset) << c.text;
    EXPECT_EQ(edit.warning, c.warning) << c.text;
  }
}

TEST(DeductibleOffsetsTest, CentsAreWrittenWithTwoDecimalsAndHugeAmountsSaturate) {
  EXPECT_EQ(CentsText(40000), "400.00");
  EXPECT_EQ(CentsText(5), "0.05");
  EXPECT_EQ(CentsText(-1234), "-12.34");
  // The sum is slightly more than 0.3 in binary floating point, so it has to be rounded to whole
  // cents.
  EXPECT_EQ(ToCents(0.1 + 0.2), 30);
  // Converting a double beyond the integer's range is undefined in C++, so huge amounts must be
  // capped before the conversion.
  EXPECT_GT(ToCents(1e300), ToCents(1e12));
  EXPECT_EQ(ToCents(std::nan("")), 0);
  // This exceeds the range of a double and yields no value, whereas a long digit string that a
  // double can hold is capped.
  EXPECT_FALSE(CentsOfText("1e999").has_value());
}

}  // namespace
}  // namespace velquor
