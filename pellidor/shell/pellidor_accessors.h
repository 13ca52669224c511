#pragma once
// Accessors of the services only the portal reaches. The others are the shared accessors of common/,
// whose failure texts are the portal's too. Each raises common::EServiceAccessError with its failure
// text when the service cannot be had.

#include "common/intf/hall_intf.h"
#include "common/intf/tzgg_intf.h"
#include "common/service_accessors.h"
#include "host/cfcbdj_service_intf.h"
#include "host/contribution_info_intf.h"
#include "host/dwtfgl_service_intf.h"
#include "host/hdsb_dao_intf.h"
#include "host/payment_dao_intf.h"
#include "host/weightily_data_intf.h"
#include "rtl/com_ptr.h"

namespace pellidor {

// "Default" instance; failure text "创建大数据存储组件接口失败！".
rtl::ComPtr<host::IWeightilyData> GetIWeightilyData();
// Failure text "创建差异化接口失败！".
rtl::ComPtr<common::IHallService> GetIHallService();
// Failure text "创建TzggService接口失败！".
rtl::ComPtr<common::ITzggService> GetITzggService();
// Failure text "创建平台组件接口ICfcbdjService失败！".
rtl::ComPtr<host::ICfcbdjService> GetICfcbdjService();
// Failure text "创建平台组件接口[_DwtfglServiceIntf]失败！".
rtl::ComPtr<host::_DwtfglServiceIntf> Get_DwtfglServiceIntf();
// Failure text "创建平台组件接口[IHdsbDAO]失败！".
rtl::ComPtr<host::IHdsbDAO> GetIHdsbDAO();
// Failure text "创建平台组件接口[IPaymentDAO]失败！".
rtl::ComPtr<host::IPaymentDAO> GetIPaymentDAO();
// Failure text "创建接口失败！".
rtl::ComPtr<host::IContributionInfoService> GetIContributionInfoService();

}  // namespace pellidor
