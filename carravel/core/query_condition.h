#pragma once
// The query condition that list services take. A derived condition extends QueryConditionObject with
// its own interface (derived from IQueryCondition) and overrides Clear to reset its own values too,
// calling the base's first.

#include <cstdint>
#include <string>

#include "common/business_object.h"
#include "common/intf/query_condition_intf.h"

namespace carravel {

template <rtl::Interface... Interfaces>
class QueryConditionObject : public common::BusinessObject<Interfaces...> {
public:
  int32_t GetNumber3() override { return number3_; }
  std::string GetWideText1() override { return wideText1_; }
  std::string GetWideText2() override { return wideText2_; }
  std::string GetAnsiText2() override { return ansiText2_; }
  void SetNumber3(int32_t value) override { number3_ = value; }
  void SetWideText1(const std::string& value) override { wideText1_ = value; }
  void SetWideText2(const std::string& value) override { wideText2_ = value; }
  void SetAnsiText2(const std::string& value) override { ansiText2_ = value; }
  int32_t GetNumber1() override { return number1_; }
  void SetNumber1(int32_t value) override { number1_ = value; }
  int32_t GetNumber2() override { return number2_; }
  void SetNumber2(int32_t value) override { number2_ = value; }
  std::string GetAnsiText1() override { return ansiText1_; }
  void SetAnsiText1(const std::string& value) override { ansiText1_ = value; }

  // AnsiText1 is left as it is: no caller resets a condition after setting it.
  void Clear() override {
    number1_ = -1;
    number2_ = -1;
    wideText1_.clear();
    ansiText2_.clear();
    wideText2_.clear();
    number3_ = -1;
  }

private:
  int32_t number1_ = -1;
  int32_t number2_ = -1;
  std::string ansiText1_;
  std::string wideText1_;
  std::string ansiText2_;
  std::string wideText2_;
  int32_t number3_ = -1;
};

class TQueryCondition : public QueryConditionObject<common::IQueryCondition> {};

}  // namespace carravel
