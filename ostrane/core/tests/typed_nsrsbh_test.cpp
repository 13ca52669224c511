#include "ostrane/core/typed_nsrsbh.h"

#include <gtest/gtest.h>

namespace {

constexpr char kEmpty[] = "请输入纳税人识别号。";
constexpr char kIllegal[] = "您输入的内容包含非法字符，支持数字、字母和特殊字符（仅限英文减号\"-\"）。";
constexpr char kTooLong[] = "您输入的纳税人识别号长度不能大于20位，请检查有无空格。";

TEST(TypedNsrsbhTest, EachCheckHasItsMessage) {
  struct Row {
    const char* typed;
    const char* error;
  };
  const Row rows[] = {
      {"", kEmpty},
      {"   ", kEmpty},
      {"请输入纳税人识别号", kEmpty},              // the prompt counts as empty
      {"91440101ma5-cyun8xq", ""},                  // lower case and "-" pass
      {" 91440101MA5CYUN8XQ ", ""},                 // 20 characters with the blanks
      {"91440101 MA5CYUN8XQ", kIllegal},            // a blank inside
      {"91440101MA5CYUN8XQ云", kIllegal},           // not ASCII
      {"12345678901234567890", ""},                 // 20 characters
      {"12345678901234567890 ", kTooLong},          // 20 characters and a blank: counted untrimmed
      {"123456789012345678901", kTooLong},
      {"9144_0101", kIllegal},
  };
  for (const Row& row : rows) EXPECT_EQ(ostrane::TypedNsrsbhError(row.typed), row.error) << row.typed;
}

}  // namespace
