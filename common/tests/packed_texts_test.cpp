/*
 * Sets the fields of one PackedTexts object in turn and checks that a change to one field, longer
 * or shorter, leaves the others intact. Each step starts from the state the previous one left, so
 * the order of the table matters.
 */
#include "common/packed_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace common {
namespace {

TEST(PackedTextsTest, EachFieldKeepsItsTextWhateverItsNeighboursBecome) {
  PackedTexts<3> texts;
  for (size_t field = 0; field < 3; ++field) EXPECT_EQ(texts.Get(field), "") << field;
  // Each step sets one field; the three texts expected after it.
  struct Step {
    size_t field;
    std::string value;
    std::array<std::string, 3> after;
  };
  const Step steps[] = {
      {1, "middle", {"", "middle", ""}},
      {2, "last", {"", "middle", "last"}},
      {0, "张三", {"张三", "middle", "last"}},
      {1, std::string(100000, 'x'), {"张三", std::string(100000, 'x'), "last"}},  // longer in the middle
      {1, "m", {"张三", "m", "last"}},                                            // shorter again
      {0, "", {"", "m", "last"}},
      {2, "", {"", "m", ""}},
  };
  for (const Step& step : steps) {
    texts.Set(step.field, step.value);
    // All three fields are read after each step, because damage would show in the neighbours of
    // the field just set.
    for (size_t field = 0; field < 3; ++field) {
      EXPECT_EQ(texts.Get(field), step.after[field]) << "after setting field " << step.field << ", field " << field;
    }
  }
}

}  // namespace
}  // namespace common
