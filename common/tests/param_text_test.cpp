/*
 * Checks parameter texts of the form "name=value;name=value": setting and reading one value, and
 * converting whole texts to and from a data object. It also covers reading a file into a string.
 * Most checks are literal input and output pairs.
 */
#include "common/param_text.h"

#include <gtest/gtest.h>

#include "common/my_data_vo.h"
#include "rtl/tests/test_files.h"

namespace {

struct SetCase {
  const char* text;
  const char* name;
  const char* value;
  const char* expected;
};

TEST(ParamTextTest, SetKeyValue) {
  // Appending joins with one semicolon and adds none at the end. Replacing matches names without
  // regard to case, keeps the stored spelling, changes only the first match, drops empty parts and
  // ends each pair with a semicolon: "k=1;k=2" with K set to 9 gives "k=9;k=2;".
  const SetCase cases[] = {
      {"", "ExecuteRet", "True", "ExecuteRet=True"},
      {"ExecuteRet=True", "returncode", "1", "ExecuteRet=True;returncode=1"},
      {"a=1;;ExecuteRet=True", "ExecuteRet", "False", "a=1;ExecuteRet=False;"},
      {"a=1;", "b", "2", "a=1;b=2"},
      {"a=1", "b", "2", "a=1;b=2"},
      {"A=1;b=2", "a", "3", "A=3;b=2;"},
      {"", "v", "x=y;z", "v=x&eq%y&lim%z"},
      {"k=1;k=2", "K", "9", "k=9;k=2;"},
  };
  for (const SetCase& c : cases) {
    EXPECT_EQ(common::SetKeyValue(c.text, c.name, c.value), c.expected) << c.text << " / " << c.name;
    EXPECT_EQ(common::SetLinkParamValue(c.text, c.name, c.value), c.expected);
  }
}

TEST(ParamTextTest, GetLinkParamValue) {
  // An empty value does not end the search, so the later K supplies the 5.
  EXPECT_EQ(common::GetLinkParamValue("k=;K=5", "k"), "5");
  EXPECT_EQ(common::GetLinkParamValue("k=", "k"), "");
  EXPECT_EQ(common::GetLinkParamValue("a=1;b=x=y", "B"), "x=y");
  EXPECT_EQ(common::GetLinkParamValue("a=1", "ab"), "");
  // The value is stored as "p&eq%q&lim%r", so its own separators survive the round trip.
  std::string stored = common::SetKeyValue("a=1", "v", "p=q;r");
  EXPECT_EQ(common::GetLinkParamValue(stored, "v"), "p=q;r");
}

TEST(ParamTextTest, DataObjectForm) {
  rtl::ComPtr<common::IDataVO> data = common::NewDataVO();
  EXPECT_EQ(common::TDataVOHelper::ToParamText(*data), "");
  // The empty part and the part without an equals sign add no field, which leaves two.
  common::TDataVOHelper::FromParamText("flow_type=login;nsrmc=A B;;noequals", *data);
  EXPECT_EQ(data->GetCount(), 2);
  EXPECT_EQ(data->GetString("nsrmc", ""), "A B");
  EXPECT_EQ(common::TDataVOHelper::ToParamText(*data), "flow_type=login;nsrmc=A B");
  // Loading merges: the existing field keeps its name's spelling and its place, and fields not
  // mentioned stay.
  common::TDataVOHelper::FromParamText("FLOW_TYPE=reset", *data);
  EXPECT_EQ(common::TDataVOHelper::ToParamText(*data), "flow_type=reset;nsrmc=A B");
}

TEST(ParamTextTest, LoadFileToString) {
  rtl::testing::TempFolder folder;
  rtl::testing::WriteBytes(folder.File("a.txt"), std::string("x\0y", 3));
  EXPECT_EQ(common::LoadFileToString(folder.File("a.txt")), std::string("x\0y", 3));
  EXPECT_EQ(common::LoadFileToString(folder.File("missing.txt")), "");
}

}  // namespace
