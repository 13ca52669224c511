#pragma once
// Test support: the keys that the wage and pension amount edits take, typed as a person types them:
// digits and one "." with two decimals, no minus, and nothing more once the text is longer than 12
// characters.

#include <string>

#include <gtest/gtest.h>

#include "vcl/controls/edit.h"
#include "vcl/testing/test_driver.h"

namespace velquor::testing {

inline void ExpectOnlyAmountKeys(vcl::driver::TestDriver& driver, vcl::TCustomEdit& edit) {
  struct AmountKeysCase {
    const char* before;
    const char* typed;
    const char* after;
  } const keys[] = {{"", "-7", "7"},     {"", "a7b", "7"},   {"", "7.125", "7.12"},
                    {"", "7..5", "7.5"}, {"12345678901", "234", "1234567890123"}};
  driver.Focus(edit);
  for (const AmountKeysCase& c : keys) {
    edit.SetText(c.before);
    edit.SetSelStart(static_cast<int>(std::string(c.before).size()));
    driver.Type(edit, c.typed);
    EXPECT_EQ(edit.Text(), c.after) << c.typed;
  }
}

}  // namespace velquor::testing
