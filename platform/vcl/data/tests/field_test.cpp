/*
 * Checks how a field of each type converts what it is given and what it is asked for, using the
 * fields of a real dataset. SetUp appends a record and leaves it unposted, because a field can be
 * written only while its record is being edited or inserted, and the tests then overwrite that
 * record's fields as they go. The later tests cover null values, error messages, refused
 * conversions and matching against search keys.
 */
#include "vcl/data/field.h"

#include <gtest/gtest.h>

#include <string>

#include "rtl/exception.h"
#include "vcl/data/client_data_set.h"
#include "vcl/data/database_error.h"

namespace vcl {
namespace {

// One record in Edit mode with a field of every type.
class FieldTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Four GBK bytes hold four ASCII letters or two Chinese characters; the truncation cases
    // depend on this size.
    data.FieldDefs().Add("NAME", TFieldType::ftString, 4);
    data.FieldDefs().Add("AGE", TFieldType::ftInteger);
    data.FieldDefs().Add("RATE", TFieldType::ftFloat);
    data.FieldDefs().Add("FEE", TFieldType::ftCurrency);
    data.FieldDefs().Add("BORN", TFieldType::ftDateTime);
    data.FieldDefs().Add("NOTE", TFieldType::ftMemo);
    data.FieldDefs().Add("PHOTO", TFieldType::ftBlob);
    data.FieldDefs().Add("FLAG", TFieldType::ftBoolean);
    data.CreateDataSet();
    data.Append();
  }
  TField& F(const char* name) { return data.FieldByName(name); }

  TClientDataSet data;
};

TEST_F(FieldTest, NumbersDatesAndBooleansToText) {
  // As doubles the sum is 0.30000000000000004; the text form keeps fewer digits and gives 0.3.
  F("RATE").SetAsFloat(0.1 + 0.2);
  EXPECT_EQ(F("RATE").AsString(), "0.3");
  F("RATE").SetAsFloat(1.5e-7);
  EXPECT_EQ(F("RATE").AsString(), "1.5E-7");
  F("AGE").SetAsInteger(-42);
  EXPECT_EQ(F("AGE").AsString(), "-42");
  EXPECT_EQ(F("AGE").AsFloat(), -42.0);
  F("BORN").SetAsString("2024-01-01 12:30:00");
  // Half past twelve is 12.5 / 24 = 0.5208333 of a day on top of day 45292; the tolerance absorbs
  // the rounding of the fraction.
  EXPECT_NEAR(F("BORN").AsDateTime(), 45292.520833333336, 1e-9);  // days since 1899-12-30
  EXPECT_EQ(F("BORN").AsString(), "2024-01-01 12:30:00");
  F("BORN").SetAsFloat(45292);
  EXPECT_EQ(F("BORN").AsString(), "2024-01-01");  // midnight shows the date alone
  F("FLAG").SetAsBoolean(true);
  EXPECT_EQ(F("FLAG").AsString(), "True");
  F("FEE").SetAsCurrency(1.23456);
  // Reading as currency rounds to four decimals, 1.23456 to 1.2346, while the stored value keeps
  // its full precision, as AsFloat shows.
  EXPECT_EQ(F("FEE").AsCurrency(), 1.2346);
  EXPECT_EQ(F("FEE").AsFloat(), 1.23456);
}

TEST_F(FieldTest, TextToValues) {
  // A leading dollar sign means hexadecimal: 1F is 1 * 16 + 15 = 31.
  F("AGE").SetAsString("$1F");
  EXPECT_EQ(F("AGE").AsInteger(), 31);
  F("RATE").SetAsString("-2.5");
  EXPECT_EQ(F("RATE").AsFloat(), -2.5);
  struct Case {
    const char* text;
    bool value;
  } booleans[] = {{"True", true}, {"t", true}, {"FALSE", false}, {"fa", false}};
  for (const Case& c : booleans) {
    F("FLAG").SetAsString(c.text);
    EXPECT_EQ(F("FLAG").AsBoolean(), c.value) << c.text;
  }
  // A string field read as a boolean looks at the first letter only.
  struct { const char* text; bool value; } firstLetters[] = {{"Yes", true}, {"t", true}, {"no", false}, {"1", false}};
  for (const auto& c : firstLetters) {
    F("NAME").SetAsString(c.text);
    EXPECT_EQ(F("NAME").AsBoolean(), c.value) << c.text;
  }
  F("NAME").SetAsBoolean(false);
  EXPECT_EQ(F("NAME").AsString(), "F");
  // A leading space does not stop text from being read as a number.
  F("NAME").SetAsString(" 12");
  EXPECT_EQ(F("NAME").AsInteger(), 12);
  F("NOTE").SetAsString("a long note that no size limits");
  EXPECT_EQ(F("NOTE").AsString(), "a long note that no size limits");
  // The length is given because the data contains a zero byte, where a plain C string would end;
  // all six bytes must come back.
  F("PHOTO").SetAsString(std::string("\x89PNG\0\x01", 6));
  EXPECT_EQ(F("PHOTO").AsString().size(), 6u);
}

TEST_F(FieldTest, FloatsReadAsIntegersRoundHalfToEven) {
  struct Case {
    double value;
    int rounded;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.6, 3}, {-0.4, 0}};
  // 2.5 and 3.5 lie midway and go to the even neighbours 2 and 4, while 2.6 and -0.4 go to the
  // nearest integer.
  for (const Case& c : cases) {
    F("RATE").SetAsFloat(c.value);
    EXPECT_EQ(F("RATE").AsInteger(), c.rounded) << c.value;
    // RATE keeps the fraction and rounds when read; AGE stores an integer and so rounds when
    // written. Both must agree.
    F("AGE").SetAsFloat(c.value);
    EXPECT_EQ(F("AGE").AsInteger(), c.rounded) << c.value;
  }
  // 3e10 is above 2147483647, the largest 32-bit integer, so it is refused and not wrapped.
  EXPECT_THROW(F("AGE").SetAsFloat(3e10), EDatabaseError);
}

TEST_F(FieldTest, StringFieldsKeepSizeBytesOfGbk) {
  struct Case {
    const char* text;
    const char* kept;
  } cases[] = {{"中文abc", "中文"}, {"a中文", "a中"}, {"abcdef", "abcd"}, {"ab", "ab"}};
  // A Chinese character takes two bytes in GBK. In the second case the letter and one character
  // fill three bytes, and the next character would need a fifth, so it is dropped whole and never
  // split.
  for (const Case& c : cases) {
    F("NAME").SetAsString(c.text);
    EXPECT_EQ(F("NAME").AsString(), c.kept) << c.text;
  }
  // Numbers are cut like any other text: four of the six digits remain.
  F("NAME").SetAsInteger(123456);
  EXPECT_EQ(F("NAME").AsString(), "1234");
}

TEST_F(FieldTest, NullAndEmpty) {
  for (const char* name : {"NAME", "AGE", "RATE", "BORN", "FLAG"}) {
    F(name).SetAsString("");
    EXPECT_TRUE(F(name).IsNull()) << name;
    EXPECT_EQ(F(name).AsString(), "") << name;
  }
  EXPECT_EQ(F("AGE").AsInteger(), 0);
  // A null string field reads as 0 and does not raise, although empty text is no integer.
  EXPECT_EQ(F("NAME").AsInteger(), 0);
  EXPECT_EQ(F("RATE").AsFloat(), 0.0);
  EXPECT_FALSE(F("FLAG").AsBoolean());
  F("AGE").SetAsInteger(5);
  EXPECT_FALSE(F("AGE").IsNull());
  F("AGE").Clear();
  EXPECT_TRUE(F("AGE").IsNull());
}

TEST_F(FieldTest, BadTextNamesTheField) {
  struct Case {
    const char* field;
    const char* text;
    const char* message;
  } cases[] = {
      {"AGE", "abc", "'abc' is not a valid integer value for field 'AGE'"},
      {"AGE", "99999999999", "'99999999999' is not a valid integer value for field 'AGE'"},
      {"RATE", "1,5", "'1,5' is not a valid floating point value for field 'RATE'"},
      {"BORN", "2024-13-01", "'2024-13-01' is not a valid date and time for field 'BORN'"},
      {"FLAG", "maybe", "'maybe' is not a valid boolean value for field 'FLAG'"},
  };
  // 99999999999 is all digits but exceeds the 32-bit range, and "1,5" fails because the decimal
  // separator is a point.
  for (const Case& c : cases) {
    try {
      F(c.field).SetAsString(c.text);
      ADD_FAILURE() << c.text << " accepted by " << c.field;
    } catch (const rtl::EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  // A string field takes this text without complaint; the error comes when it is read as a number.
  F("NAME").SetAsString("12x");
  try {
    F("NAME").AsInteger();
    ADD_FAILURE() << "12x read as an integer";
  } catch (const rtl::EConvertError& e) {
    EXPECT_EQ(e.Message(), "'12x' is not a valid integer value for field 'NAME'");
  }
}

TEST_F(FieldTest, ConversionsATypeDoesNotHave) {
  try {
    // AGE is still null here, so it is the pair of types that is refused, whatever the value.
    F("AGE").AsDateTime();
    ADD_FAILURE();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Cannot access field 'AGE' as type DateTime");
  }
  EXPECT_THROW(F("NOTE").AsInteger(), EDatabaseError);
  EXPECT_THROW(F("PHOTO").SetAsFloat(1), EDatabaseError);
  EXPECT_THROW(F("FLAG").SetAsInteger(1), EDatabaseError);
  EXPECT_THROW(F("RATE").AsBoolean(), EDatabaseError);
  // The conversion goes one way: a date-time field takes a float, but a float field takes no
  // date-time.
  EXPECT_THROW(F("RATE").SetAsDateTime(1), EDatabaseError);
}

TEST_F(FieldTest, WritingOutsideEditRaises) {
  F("AGE").SetAsInteger(7);
  // Post ends the insert begun in SetUp, so the next write finds no record being edited and must
  // leave the 7 alone.
  data.Post();
  EXPECT_THROW(F("AGE").SetAsInteger(8), EDatabaseError);
  EXPECT_EQ(F("AGE").AsInteger(), 7);
  data.Edit();
  F("AGE").SetAsInteger(8);
  EXPECT_EQ(F("AGE").AsInteger(), 8);
}

TEST_F(FieldTest, MatchesKeysOfAnyForm) {
  F("NAME").SetAsString("Li");
  F("AGE").SetAsInteger(30);
  F("RATE").SetAsFloat(0.5);
  EXPECT_TRUE(F("NAME").Matches("Li", {}));
  EXPECT_FALSE(F("NAME").Matches("li", {}));
  EXPECT_TRUE(F("NAME").Matches("li", {loCaseInsensitive}));
  EXPECT_TRUE(F("NAME").Matches("L", {loPartialKey}));
  EXPECT_FALSE(F("NAME").Matches("l", {loPartialKey}));
  EXPECT_TRUE(F("NAME").Matches("l", {loPartialKey, loCaseInsensitive}));
  EXPECT_TRUE(F("AGE").Matches(30, {}));
  EXPECT_TRUE(F("AGE").Matches("30", {}));
  // A key that cannot be converted to the field's type is simply no match; it does not raise as
  // SetAsString would.
  EXPECT_FALSE(F("AGE").Matches("thirty", {}));
  EXPECT_TRUE(F("RATE").Matches(0.5, {}));
  // NOTE has not been written and is null; a null key and an empty text both match it.
  EXPECT_TRUE(F("NOTE").Matches(FieldValue(), {}));
  EXPECT_TRUE(F("NOTE").Matches("", {}));
  EXPECT_FALSE(F("NAME").Matches(FieldValue(), {}));
}

}  // namespace
}  // namespace vcl
