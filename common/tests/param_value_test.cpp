#include "common/param_value.h"

#include <gtest/gtest.h>

namespace {

struct ParamCase {
  const char* text;
  const char* key;
  const char* value;
};

TEST(GetParamValueTest, ReadsTheFirstOccurrenceUpToTheNextSemicolon) {
  const ParamCase cases[] = {
      {"SERVICEDLL=C:\\App\\Valdris.dll", "SERVICEDLL", "C:\\App\\Valdris.dll"},
      {"A=1;SERVICEDLL=C:\\a\\b.dll;B=2", "SERVICEDLL", "C:\\a\\b.dll"},
      {"SERVICEDLL=;B=2", "SERVICEDLL", ""},
      {"B=2", "SERVICEDLL", ""},
      {"", "SERVICEDLL", ""},
      {"A=1", "", ""},
      // The tail of a longer key that comes first wins.
      {"XSERVICEDLL=first;SERVICEDLL=second", "SERVICEDLL", "first"},
      // Inside another value, too.
      {"A=SERVICEDLL=inner;SERVICEDLL=outer", "SERVICEDLL", "inner"},
      // Letter case counts.
      {"servicedll=x", "SERVICEDLL", ""},
      // No trimming, no unescaping.
      {"K= a&eq%b ;", "K", " a&eq%b "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(common::GetParamValue(c.text, c.key), c.value) << c.text << " / " << c.key;
  }
}

}  // namespace
