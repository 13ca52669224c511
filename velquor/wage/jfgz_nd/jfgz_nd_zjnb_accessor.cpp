/*
 * Fetches one service interface through the shared released-service accessor, supplying the
 * message for a failed creation.
 */
#include "velquor/wage/jfgz_nd/jfgz_nd_zjnb_accessor.h"

#include "common/released_service_accessor.h"

namespace velquor {

rtl::ComPtr<host::IJfgz_Nd_Zjnb_ServiceIntf> GetIJfgz_Nd_Zjnb_ServiceIntf() {
  return common::AccessReleasedService<host::IJfgz_Nd_Zjnb_ServiceIntf>("创建Jfgz_Nd_Zjnb_Service接口失败！");
}

}  // namespace velquor
