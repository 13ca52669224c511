// The number-key filter of the views' amount and count fields.

#include <gtest/gtest.h>

#include <memory>

#include "vcl/controls/edit.h"
#include "velquor/widgets/numeric_key.h"

namespace velquor {
namespace {

// One edit serves the whole table: each row sets its text, caret and an empty selection, then
// hands the filter a key by reference. A refused key comes back as 0, so key != 0 means it passed.
TEST(NumericKeyTest, KeysPassOrAreRefusedByTheRules) {
  struct Case {
    const char* text;
    int caret;
    char32_t key;
    // A limit of 0 leaves no room at all: in the last row a digit typed after "1" is refused.
    int maxLength;
    bool negatives;
    int decimals;
    bool passes;
  };
  std::unique_ptr<vcl::TEdit, vcl::Freer> edit(vcl::Create<vcl::TEdit>(nullptr));
  for (const Case& c : {
           Case{"12.34", 5, U'5', 10, false, 2, false},  // a third decimal
           Case{"12.34", 5, 8, 10, false, 2, true},      // backspace always
           Case{"12.3", 4, U'4', 10, false, 2, true},
           Case{"12.34", 0, U'9', 10, false, 2, true},  // before the point
           Case{"12", 1, U'-', 10, true, 2, false},     // not at the start
           Case{"12", 0, U'-', 10, true, 2, true},
           Case{"12", 0, U'-', 10, false, 2, false},
           Case{"-12", 0, U'-', 10, true, 2, false},
           Case{"12", 2, U'.', 10, false, 0, false},  // no decimals
           Case{"1.2", 3, U'.', 10, false, 2, false},
           Case{"12", 2, U'a', 10, false, 2, false},
           Case{"12345", 5, U'6', 4, false, 2, false},  // already longer
           Case{"12345", 5, 8, 4, false, 2, true},
           Case{"1", 1, U'2', 0, false, 2, false},
       }) {
    edit->SetText(c.text);
    edit->SetSelStart(c.caret);
    // With nothing selected, the key would be inserted at the caret and replace no text, which
    // keeps the length and decimal rules easy to read off each row.
    edit->SetSelLength(0);
    // A copy, because the filter overwrites the key and the failure message still needs the one
    // that was typed.
    char32_t key = c.key;
    FilterNumericKey(*edit, key, c.maxLength, c.negatives, c.decimals);
    EXPECT_EQ(key != 0, c.passes) << c.text << " " << static_cast<int>(c.key) << " at " << c.caret;
  }
}

}  // namespace
}  // namespace velquor
