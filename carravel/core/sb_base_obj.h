#pragma once
// The base of Carravel's error-carrying services: a business object that keeps the text of its last
// failure for the interfaces that start with IBaseIntf. A service sets the text before it answers a
// failure; nothing clears it otherwise, so it stays until the next failure replaces it.
//
//   class TGroupService : public TSBBaseObj<IGroupService> { ... };   // IGroupService : IBaseIntf
//
// The object also answers IBusinessObject, as every business object does.

#include <string>
#include <type_traits>

#include "common/business_object.h"
#include "common/intf/base_intf.h"

namespace carravel {

template <rtl::Interface Service, rtl::Interface... More>
class TSBBaseObj : public common::BusinessObject<Service, common::IBusinessObject, More...> {
  static_assert(std::is_base_of_v<common::IBaseIntf, Service>, "the service interface must start with IBaseIntf");

public:
  std::string GetErrorMsg() override { return errorMsg_; }
  void SetErrorMsg(const std::string& message) override { errorMsg_ = message; }

private:
  std::string errorMsg_;
};

}  // namespace carravel
