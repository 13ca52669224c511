/*
 * Checks the named-value container, first as a class and then through its interface. Entries keep
 * the order in which they were added and are found by name; a getter reads the field of its own
 * type from the entry, and its default applies when the name is absent.
 */
#include "common/data_vo.h"

#include <gtest/gtest.h>

#include "common/my_data_vo.h"
#include "rtl/exception.h"

namespace {

TEST(DataVOTest, NamesIgnoreLetterCaseAndKeepTheirPlace) {
  common::TDataVO data;
  data.SetString("Alpha", "1");
  data.SetInteger("beta", 2);
  // Replaces the value of the first entry, which keeps its place and the spelling it was added
  // with.
  data.SetString("ALPHA", "3");
  EXPECT_EQ(data.GetCount(), 2);
  EXPECT_EQ(data.GetName(0), "Alpha");
  EXPECT_EQ(data.GetString("alpha", "none"), "3");
  EXPECT_EQ(data.GetInteger("BETA", -1), 2);
  // An index equal to the count gives an empty name, whereas a negative one raises.
  EXPECT_EQ(data.GetName(2), "");
  EXPECT_THROW(data.GetName(-1), rtl::EOutOfRange);
}

TEST(DataVOTest, LongNamesAreCutTo255Bytes) {
  common::TDataVO data;
  std::string name(300, 'n');
  data.SetInteger(name, 1);
  EXPECT_EQ(data.GetName(0), std::string(255, 'n'));
  // The name is cut when stored but not when looked up, so the long form never matches. Setting it
  // again therefore adds a second entry.
  EXPECT_EQ(data.GetInteger(name, -1), -1);
  EXPECT_EQ(data.GetInteger(std::string(255, 'n'), -1), 1);
  data.SetInteger(name, 2);
  EXPECT_EQ(data.GetCount(), 2);
  // 200 Chinese characters take 400 GBK bytes: 127 of them fit.
  std::string chinese;
  for (int i = 0; i < 200; ++i) chinese += "中";
  data.SetInteger(chinese, 3);
  EXPECT_EQ(data.GetName(2).size(), 127u * 3);
}

TEST(DataVOTest, GettersReadTheirOwnFieldWithoutConversion) {
  common::TDataVO data;
  int owned = 7;
  data.SetString("s", "12");
  data.SetFloat("f", 1.5);
  data.SetBoolean("b", true);
  data.SetRef("r", &owned);
  data.SetVariant("v", std::string("text"));
  EXPECT_EQ(data.GetInteger("s", -1), 0);  // a text entry's scalar is zero
  EXPECT_EQ(data.GetFloat("f", 0), 1.5);
  EXPECT_EQ(data.GetFloat2("f", 0), 1.5);
  EXPECT_TRUE(data.GetBoolean("b", false));
  EXPECT_EQ(data.GetRef("r", nullptr), &owned);
  EXPECT_EQ(data.GetRef2("r", nullptr), &owned);
  EXPECT_EQ(data.GetVariant("v"), common::DataVariant(std::string("text")));
  EXPECT_EQ(data.GetVariant("absent"), common::DataVariant(int64_t{0}));
  EXPECT_EQ(data.GetString("absent", "dflt"), "dflt");
  EXPECT_EQ(data.GetString("f", "dflt"), "");
  common::DataKind kind;
  ASSERT_TRUE(data.GetKind("r", kind));
  EXPECT_EQ(kind, common::DataKind::Ref);
  // Removes the entry but leaves the integer it pointed to alone.
  data.Delete("R");
  EXPECT_EQ(data.GetRef("r", nullptr), nullptr);
  EXPECT_EQ(owned, 7);
  data.Remove("absent");
  EXPECT_EQ(data.GetCount(), 4);
}

TEST(DataVOTest, InterfaceKeepsTextsInTheSystemCodePage) {
  rtl::ComPtr<common::IDataVO> data = common::NewDataVO();
  data->SetString("名称", "深圳 😀 é");
  EXPECT_EQ(data->GetString("名称", ""), "深圳 ? é");  // é is in GBK, the emoji is not
  EXPECT_EQ(data->GetInnerDataVO()->GetString("名称", ""), "深圳 ? é");
  EXPECT_EQ(data->GetCount(), 1);
  data->Delete("名称");
  EXPECT_EQ(data->GetCount(), 0);
}

}  // namespace
