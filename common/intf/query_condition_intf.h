#pragma once
// A condition object that list services take and fill: three numbers and four texts with no meaning of
// their own; derived conditions give them theirs (and add values of their own).

#include <cstdint>
#include <string>

#include "common/intf/business_object_intf.h"

namespace common {

struct IQueryCondition : IBusinessObject {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{72A75A0E-9566-4B5C-8ED4-FC44B5CCC997}");
  using BaseInterface = IBusinessObject;

  virtual int32_t GetNumber3() = 0;
  virtual std::string GetWideText1() = 0;
  virtual std::string GetWideText2() = 0;
  virtual std::string GetAnsiText2() = 0;
  virtual void SetNumber3(int32_t value) = 0;
  virtual void SetWideText1(const std::string& value) = 0;
  virtual void SetWideText2(const std::string& value) = 0;
  virtual void SetAnsiText2(const std::string& value) = 0;
  virtual int32_t GetNumber1() = 0;
  virtual void SetNumber1(int32_t value) = 0;
  virtual int32_t GetNumber2() = 0;
  virtual void SetNumber2(int32_t value) = 0;
  virtual std::string GetAnsiText1() = 0;
  virtual void SetAnsiText1(const std::string& value) = 0;
  // The reset: numbers back to -1, texts emptied except AnsiText1, which stays.
  virtual void Clear() = 0;
};

}  // namespace common
