#include "velquor/query/fee_query_accessors.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<host::IArrivedFeeQuery> GetIArrivedFeeQuery() {
  return common::AccessReleasedService<host::IArrivedFeeQuery>("创建平台组件接口失败！");
}

rtl::ComPtr<host::IEmployeeFeeQueries> GetIEmployeeFeeQueries() {
  return common::AccessReleasedService<host::IEmployeeFeeQueries>("创建EmployeeService接口失败！");
}

}  // namespace velquor
