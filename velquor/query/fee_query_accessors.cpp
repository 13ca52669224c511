#include "velquor/query/fee_query_accessors.h"

#include "common/service_accessor.h"

namespace velquor {

namespace {

struct FeeQueryAccessors {
  common::ServiceAccessor<host::IArrivedFeeQuery> arrivedFees{"创建HdsbMgr接口失败！"};
  common::ServiceAccessor<host::IEmployeeFeeQueries> employeeFees{"创建EmployeeService接口失败！"};
};

FeeQueryAccessors& Accessors() {
  static FeeQueryAccessors accessors;
  return accessors;
}

}  // namespace

rtl::ComPtr<host::IArrivedFeeQuery> GetIArrivedFeeQuery() { return Accessors().arrivedFees.Get(); }

rtl::ComPtr<host::IEmployeeFeeQueries> GetIEmployeeFeeQueries() { return Accessors().employeeFees.Get(); }

void ReleaseFeeQueryServices() {
  Accessors().arrivedFees.Clear();
  Accessors().employeeFees.Clear();
}

}  // namespace velquor
