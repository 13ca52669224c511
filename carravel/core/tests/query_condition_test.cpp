/*
 * Pins down the value store behind IQueryCondition: what a new object holds, that its seven values
 * do not overlap, and which one survives Clear. The tests reach the object through interface
 * pointers only, as its users would. The last test adds a derived interface and class, and shows
 * that a reset asked for through the base interface also covers the derived value.
 */
#include "carravel/core/query_condition.h"

#include <gtest/gtest.h>

#include "rtl/com_ptr.h"

namespace {

using common::IQueryCondition;

rtl::ComPtr<IQueryCondition> NewCondition() { return rtl::MakeCom<carravel::TQueryCondition>(); }

// Gives each field a value that differs from its default and from the other fields, so a getter
// wired to the wrong field or a field missed by Clear shows up.
void FillEveryValue(IQueryCondition& condition) {
  condition.SetNumber1(11);
  condition.SetNumber2(22);
  condition.SetNumber3(33);
  condition.SetAnsiText1("x");
  condition.SetAnsiText2("a2");
  condition.SetWideText1("宽1");
  condition.SetWideText2("宽2");
}

TEST(QueryConditionTest, ANewConditionHoldsMinusOneAndEmptyTexts) {
  auto condition = NewCondition();
  EXPECT_EQ(condition->GetNumber1(), -1);
  EXPECT_EQ(condition->GetNumber2(), -1);
  EXPECT_EQ(condition->GetNumber3(), -1);
  EXPECT_EQ(condition->GetAnsiText1(), "");
  EXPECT_EQ(condition->GetAnsiText2(), "");
  EXPECT_EQ(condition->GetWideText1(), "");
  EXPECT_EQ(condition->GetWideText2(), "");
}

TEST(QueryConditionTest, EachValueIsKeptApart) {
  auto condition = NewCondition();
  FillEveryValue(*condition);
  EXPECT_EQ(condition->GetNumber1(), 11);
  EXPECT_EQ(condition->GetNumber2(), 22);
  EXPECT_EQ(condition->GetNumber3(), 33);
  EXPECT_EQ(condition->GetAnsiText1(), "x");
  EXPECT_EQ(condition->GetAnsiText2(), "a2");
  EXPECT_EQ(condition->GetWideText1(), "宽1");
  EXPECT_EQ(condition->GetWideText2(), "宽2");
}

TEST(QueryConditionTest, TheResetKeepsAnsiText1AndResetsEverythingElse) {
  auto condition = NewCondition();
  FillEveryValue(*condition);

  condition->Clear();
  EXPECT_EQ(condition->GetAnsiText1(), "x");
  EXPECT_EQ(condition->GetNumber1(), -1);
  EXPECT_EQ(condition->GetNumber2(), -1);
  EXPECT_EQ(condition->GetNumber3(), -1);
  EXPECT_EQ(condition->GetAnsiText2(), "");
  EXPECT_EQ(condition->GetWideText1(), "");
  EXPECT_EQ(condition->GetWideText2(), "");
}

TEST(QueryConditionTest, IsABusinessObjectWithoutPropertiesOfItsOwn) {
  auto condition = NewCondition();
  auto object = condition.As<common::IBusinessObject>();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetPropCount(), 0);
  EXPECT_FALSE(object->HasProp("Number1"));
  // The name is set through one interface and read through the other, so both must reach the same
  // object.
  object->SetName("条件");
  EXPECT_EQ(condition->GetName(), "条件");
}

// A derived condition adds its own values and extends the reset.
struct ITaxDocCondition : IQueryCondition {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{5C0B7E31-2F59-4D7A-9E6B-81A2D3C4E5F6}");
  using BaseInterface = IQueryCondition;
  virtual std::string GetDocType() = 0;
  virtual void SetDocType(const std::string& type) = 0;
};

class TaxDocCondition : public carravel::QueryConditionObject<ITaxDocCondition> {
public:
  std::string GetDocType() override { return docType_; }
  void SetDocType(const std::string& type) override { docType_ = type; }
  void Clear() override {
    // The inherited values are reset here; without this call Number2 would still be 5 at the end
    // of the test below.
    QueryConditionObject::Clear();
    docType_.clear();
  }

private:
  std::string docType_;
};

TEST(QueryConditionTest, ADerivedConditionIsAQueryConditionAndExtendsTheReset) {
  rtl::ComPtr<ITaxDocCondition> derived = rtl::MakeCom<TaxDocCondition>();
  derived->SetDocType("01");
  derived->SetNumber2(5);

  auto condition = derived.As<IQueryCondition>();
  ASSERT_NE(condition, nullptr);
  EXPECT_EQ(condition->GetNumber2(), 5);
  // Clear is virtual, so this call runs the override: the type goes from "01" to "" and Number2
  // from 5 to -1.
  condition->Clear();
  EXPECT_EQ(derived->GetDocType(), "");
  EXPECT_EQ(derived->GetNumber2(), -1);
}

}  // namespace
