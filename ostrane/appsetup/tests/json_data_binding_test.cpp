// The JSON bindings: shared values and identity, the kept "{}", queries passed to the wrapped object, and
// the list operations over an array.

#include <gtest/gtest.h>

#include "ostrane/appsetup/json_data_binding.h"
#include "rtl/tests/test_files.h"

namespace ostrane::appsetup {
namespace {

// Each test wraps JSON in a binding or list, changes it through one side and reads it back through
// the other, so a lost link between wrapper and JSON shows up as a stale value. ListOver parses
// the text and hands the parsed root to a new list. Elements are located by the identity of the
// JSON object they wrap or by a key's value, and the list test's expected indexes depend on the
// order of its earlier edits.
rtl::ComPtr<TJsonDataBindingList> ListOver(const std::string& text) {
  return rtl::MakeCom<TJsonDataBindingList>(rtl::SuperParse(text));
}

TEST(JsonDataBindingTest, AnEmptyBindingKeepsTheObjectItMakes) {
  auto binding = rtl::MakeCom<TJsonDataBinding>();
  const JsonRef first = binding->GetJson();
  EXPECT_EQ(first->AsJson(false, false), "{}");
  EXPECT_EQ(JsonIdentity(binding->GetJson()), JsonIdentity(first));
  // The JSON object's interface is answered with the wrapped object itself.
  EXPECT_EQ(JsonIdentity(rtl::ComPtr<IJsonDataBinding>(binding.Get()).As<rtl::ISuperObject>()), JsonIdentity(first));
  // Text that does not parse raises nothing here, and the binding still reads as an empty object.
  binding->LoadFromText("not json");
  EXPECT_EQ(binding->ToJsonText(false, false), "{}");
  binding->LoadFromText("{/* a comment */ \"b\": \"中\", \"a\": 1}");
  // With both flags false the output is compact, keys come out sorted, the comment is gone and the
  // Chinese text stays unescaped.
  EXPECT_EQ(binding->ToJsonText(false, false), "{\"a\":1,\"b\":\"中\"}");
  rtl::testing::TempFolder folder;
  ASSERT_TRUE(binding->SaveToFile(folder.Path() + "/b.json", false, false));
  binding->LoadFromFile(folder.Path() + "/b.json", true);
  EXPECT_EQ(binding->GetJson()->GetS("b"), "中");
}

TEST(JsonDataBindingTest, AnEmptyListHasNoElements) {
  // A root that is an object counts as a list of zero elements, just as an empty array does.
  for (const char* text : {"[]", "{}"}) {
    auto list = ListOver(text);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_FALSE(list->First());
    EXPECT_FALSE(list->Last());
    EXPECT_EQ(list->IndexOf(rtl::MakeCom<TJsonDataBinding>().Get()), -1);
  }
  EXPECT_EQ(rtl::MakeCom<TJsonDataBindingList>()->Count(), 0);
}

TEST(JsonDataBindingTest, ItemsShareTheArraysObjects) {
  auto list = ListOver(R"([{"id":"Cef"}, null, {"id":"Other"}])");
  // The null entry takes up a position too, so the added element lands at index 3.
  const BindingRef added = list->Add();
  EXPECT_EQ(list->IndexOf(added), 3);
  EXPECT_EQ(list->IndexOf(list->Items(3)), 3);
  // An equal object elsewhere is not the element.
  EXPECT_EQ(list->IndexOfJson(rtl::SuperParse(R"({"id":"Cef"})")), -1);
  added->GetJson()->SetS("id", "New");
  EXPECT_EQ(list->Items(3)->GetJson()->GetS("id"), "New");
  EXPECT_FALSE(list->Items(1));
  EXPECT_EQ(list->FindByKey("id", "CEF")->GetJson()->GetS("id"), "Cef");
  EXPECT_EQ(list->IndexOfKey("id", "other"), 2);
  EXPECT_EQ(list->IndexOfKey("ID", "Cef"), -1);  // keys match with case
  // The value matches without case, so "OTHER" selects index 2 and that element is replaced in
  // place.
  list->PutByKey("id", "OTHER", list->Wrap(rtl::SuperParse(R"({"id":"Put"})")));
  EXPECT_EQ(list->Items(2)->GetJson()->GetS("id"), "Put");
  const BindingRef inserted = list->Insert(0);
  EXPECT_EQ(list->IndexOf(inserted), 0);
  EXPECT_EQ(list->Remove(inserted), 0);
  // The array is now Cef, null, Put, New, so "put" is found at index 2 and New moves down to it.
  EXPECT_EQ(list->RemoveByKey("id", "put"), 2);
  list->Put(1, nullptr);
  EXPECT_EQ(list->GetJson()->AsJson(false, false), R"([{"id":"Cef"},null,{"id":"New"}])");
  EXPECT_EQ(list->Remove(rtl::MakeCom<TJsonDataBinding>().Get()), -1);
}

}  // namespace
}  // namespace ostrane::appsetup
