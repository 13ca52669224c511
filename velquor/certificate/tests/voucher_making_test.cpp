// A new electronic payment voucher: its number from the counter, the 8-bit text it signs, its total.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "rtl/date_time.h"
#include "velquor/certificate/voucher_making.h"

namespace velquor {
namespace {

using nlohmann::json;

// The 7 milliseconds are there to show up in the signed text, where the time reads
// 20230720100000007.
const double kMakingNow = rtl::EncodeDateTime(2023, 7, 20, 10, 0, 0, 7);

TEST(VoucherMakingTest, NumbersAreTheDayAndTheCounterOfEightDigits) {
  // The day 20230720 is followed by the counter padded with zeros: 42 becomes 00000042. Eight
  // digits are a minimum width, not a limit, as the nine-digit counter below shows.
  EXPECT_EQ(VoucherNumber(42, kMakingNow), "2023072000000042");
  EXPECT_EQ(VoucherNumber(123456789, kMakingNow), "20230720123456789");  // longer counters in full
  const struct {
    const char* seed;
    int64_t counter;
  } seeds[] = {{"41", 41}, {" 41 ", 41}, {"abc", 0}, {"", 0}, {"4.5", 0}};
  // Blanks around the digits are accepted, but a text that is not a whole number gives 0: "4.5" is
  // not cut down to 4.
  for (const auto& s : seeds) EXPECT_EQ(VoucherCounterSeed(s.seed), s.counter) << s.seed;
}

TEST(VoucherMakingTest, TheSignedTextIsTheKeysTimeAndNumberInGbkCutTo255Bytes) {
  json line = {{"skgkDm", "GK4403"}, {"zsjgDm", "14403050000"}, {"jkzh", "6222020000001"},
               {"yhyywdMc", "工商银行深圳分行"}};
  // The eight characters of the bank name appear as 16 GBK bytes, written as escapes because this
  // source is UTF-8. After them come the 17 digits of the time down to the millisecond and then
  // the voucher number.
  EXPECT_EQ(VoucherSignText(line, kMakingNow, "2023072000000042"),
            "GK4403144030500006222020000001\xb9\xa4\xc9\xcc\xd2\xf8\xd0\xd0\xc9\xee\xdb\xda\xb7\xd6\xd0\xd0"
            "202307201000000072023072000000042");
  std::string longName;
  for (int i = 0; i < 150; ++i) longName += "行";
  line["yhyywdMc"] = longName;
  const std::string cut = VoucherSignText(line, kMakingNow, "2023072000000042");
  // The three codes take 6 + 11 + 13 = 30 bytes, which leaves 225 for a name of 300. That is 112
  // whole characters and one byte of the next, so the cut counts bytes, and the time and number
  // are gone entirely. Both GBK bytes of 行 are D0, so the last two bytes read the same wherever
  // the cut falls within the name.
  ASSERT_EQ(cut.size(), 255u);
  EXPECT_EQ(cut.substr(cut.size() - 2), "\xd0\xd0");
}

TEST(VoucherMakingTest, AVoucherCarriesItsFirstLinesKeysAndTheExactTotal) {
  const json first = {{"skgkDm", "GK4403"}, {"zsjgDm", "14403050000"}, {"jkzh", "6222"}, {"yhyywdMc", "工行"},
                      {"skgkMc", "深圳国库"}, {"zsswjgMc", "南山税务局"}, {"qfje", "0.10"}};
  // The first line is already in the voucher's list and total here, so three more calls make the
  // four entries checked below.
  json voucher = NewVoucher(first, "2023072000000042", "c2lnbg==");
  AddVoucherLine(voucher, {{"qfje", "0.20"}});
  AddVoucherLine(voucher, {{"qfje", "x"}});  // no number adds nothing
  AddVoucherLine(voucher, {{"qfje", "1,000.05"}});
  EXPECT_EQ(voucher["list"].size(), 4u);
  // 0.10 + 0.20 + 0 + 1000.05: the comma between thousands is accepted, and the line with "x"
  // stays in the list although it adds nothing.
  EXPECT_DOUBLE_EQ(voucher["zje"].get<double>(), 1000.35);
  EXPECT_EQ(voucher["dycs"], 1);
  EXPECT_EQ(voucher["success"], false);
  EXPECT_EQ(voucher["skgkMc"], "深圳国库");
  EXPECT_EQ(voucher["zsswjgMc"], "南山税务局");
  EXPECT_EQ(voucher["sign"], "c2lnbg==");
  SetVoucherError(voucher, "生成PDF失败。");
  EXPECT_EQ(voucher["errmsg"], "生成PDF失败。");
  // The error is set on the voucher's lines as well as on the voucher itself.
  EXPECT_EQ(voucher["list"][3]["errmsg"], "生成PDF失败。");
}

}  // namespace
}  // namespace velquor
