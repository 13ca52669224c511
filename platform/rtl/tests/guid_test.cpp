/*
 * Checks that Guid converts between text and fields without loss, refuses malformed text, orders
 * and hashes by value, and creates fresh identifiers. Most tests start from kExample, which is
 * parsed at compile time, so the static assertions already stop the build if constant parsing
 * breaks. Parse raises EConvertError where TryParse returns an empty optional, and both are held
 * to the same list of bad inputs.
 */
#include "rtl/guid.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "rtl/exception.h"

namespace rtl {
namespace {

// The example identifier of RFC 4122, fields as given there.
constexpr Guid kExample = Guid::Parse("{6B29FC40-CA47-1067-B31D-00DD010662DA}");
static_assert(kExample.data1 == 0x6B29FC40 && kExample.data2 == 0xCA47 && kExample.data3 == 0x1067);
// The fourth text group fills data4[0] and data4[1], the fifth the other six bytes, in the order
// written.
static_assert(kExample.data4[0] == 0xB3 && kExample.data4[1] == 0x1D && kExample.data4[7] == 0xDA);
static_assert(!Guid::TryParse("{6B29FC40-CA47-1067-B31D-00DD010662DG}").has_value());

TEST(GuidTest, ParsesFieldsAndFormatsUpperCase) {
  Guid lower = Guid::Parse("{6b29fc40-ca47-1067-b31d-00dd010662da}");
  EXPECT_EQ(lower, kExample);
  const uint8_t tail[8] = {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(lower.data4[i], tail[i]) << i;
  EXPECT_EQ(lower.ToString(), "{6B29FC40-CA47-1067-B31D-00DD010662DA}");
  EXPECT_EQ(Guid{}.ToString(), "{00000000-0000-0000-0000-000000000000}");
  // Small values in each field show that leading zeros are kept.
  EXPECT_EQ(Guid::Parse("{0000000A-000B-000C-0D0E-0F1011121314}").ToString(),
            "{0000000A-000B-000C-0D0E-0F1011121314}");
}

TEST(GuidTest, RejectsMalformedText) {
  // Most entries differ from a valid text in one place, so each tests one check. The sign in the
  // last one would slip through a general number parser.
  const char* cases[] = {
      "",
      "{}",
      "6B29FC40-CA47-1067-B31D-00DD010662DA",     // no braces
      "{6B29FC40-CA47-1067-B31D-00DD010662DA",    // no closing brace
      "{6B29FC40-CA47-1067-B31D-00DD010662DA}}",  // one character too many
      "{6B29FC40-CA47-1067-B31D-00DD010662D}",    // one digit short
      "{6B29FC40CA47-1067-B31D-00DD010662DA0}",   // dash moved
      "{6B29FC40-CA47-1067-B31D_00DD010662DA}",   // wrong separator
      "{6B29FC4G-CA47-1067-B31D-00DD010662DA}",   // not a hex digit
      "{6B29FC40-CA47-1067-B31D-00DD 10662DA}",   // blank inside
      " {6B29FC40-CA47-1067-B31D-00DD010662DA}",  // leading blank
      "(6B29FC40-CA47-1067-B31D-00DD010662DA)",
      "{+B29FC40-CA47-1067-B31D-00DD010662DA}",
  };
  for (const char* text : cases) {
    EXPECT_FALSE(Guid::TryParse(text).has_value()) << text;
    EXPECT_THROW(Guid::Parse(text), EConvertError) << text;
  }
  try {
    Guid::Parse("xyz");
    FAIL() << "no exception";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'xyz' is not a valid GUID value");
  }
}

TEST(GuidTest, EqualityOrderAndHash) {
  Guid a = kExample;
  Guid b = kExample;
  // Flips the lowest bit of the last byte, 0xDA to 0xDB, leaving all else equal.
  b.data4[7] ^= 1;
  Guid c = kExample;
  c.data1 += 1;
  EXPECT_TRUE(a == kExample);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a < b);   // last bytes 0xDA < 0xDB
  EXPECT_FALSE(a < a);
  EXPECT_TRUE(a < c);
  EXPECT_TRUE(b < c);   // data1 decides before data4
  EXPECT_EQ(std::hash<Guid>{}(a), std::hash<Guid>{}(Guid::Parse(a.ToString())));
  // a is given twice, hence four entries from five.
  std::unordered_set<Guid> set{a, b, c, Guid{}, a};
  EXPECT_EQ(set.size(), 4u);
  EXPECT_TRUE(set.contains(Guid::Parse("{6B29FC40-CA47-1067-B31D-00DD010662DA}")));
}

TEST(GuidTest, NullGuid) {
  EXPECT_TRUE(Guid{}.IsNull());
  EXPECT_TRUE(kNullGuid.IsNull());
  EXPECT_FALSE(kExample.IsNull());
  // A single bit in the last byte shows that IsNull looks at all of the value.
  Guid lastByte{};
  lastByte.data4[7] = 1;
  EXPECT_FALSE(lastByte.IsNull());
}

TEST(GuidTest, CreateMakesDistinctVersion4Identifiers) {
  std::unordered_set<Guid> seen;
  for (int i = 0; i < 1000; ++i) {
    Guid guid = Guid::Create();
    std::string text = guid.ToString();
    // Counting the opening brace and two dashes, position 15 starts the third group and position
    // 20 the fourth.
    EXPECT_EQ(text[15], '4') << text;                                // version nibble
    // The variant's top two bits are 10, which leaves 8, 9, A or B as the digit.
    EXPECT_NE(std::string("89AB").find(text[20]), std::string::npos) << text;  // RFC 4122 variant
    EXPECT_EQ(Guid::Parse(text), guid);
    EXPECT_TRUE(seen.insert(guid).second) << text;
  }
}

}  // namespace
}  // namespace rtl
