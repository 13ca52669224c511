#pragma once
// Accessors of the services that Carravel's services call. Each hands out the instance the host's service
// library keeps, creating and filing it on first use, and raises common::EServiceAccessError with its
// failure text when it cannot (see common/service_accessor.h).

#include "common/intf/base_dict_intf.h"
#include "common/intf/czy_intf.h"
#include "common/intf/global_var_intf.h"
#include "common/intf/syspzxx_intf.h"
#include "common/intf/tzgg_intf.h"
#include "common/intf/user_rights_intf.h"
#include "common/intf/group_service_intf.h"
#include "common/intf/hall_intf.h"
#include "common/intf/kjywr_intf.h"
#include "common/intf/kjywr_info_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "common/intf/message_convert_service_intf.h"
#include "common/intf/net_comm_intf.h"
#include "common/intf/sys_differ_service_intf.h"
#include "common/intf/ui_ex_service_intf.h"
#include "common/service_accessors.h"
#include "rtl/com_ptr.h"

namespace carravel {

// The shared communication object; failure text "创建平台组件接口失败！".
rtl::ComPtr<common::INetCommIntf> GetINetCommIntf();
// Failure text "创建平台组件接口失败！".
rtl::ComPtr<common::IMessageConvertService> GetIMessageConvertService();
// Failure text "创建差异化接口失败！".
rtl::ComPtr<common::ISysDifferService> GetISysDifferService();

// The operator data-access object; failure text "创建接口失败！".
rtl::ComPtr<common::ICzyDao> GetICzyDao();

// The company-account service; failure text "创建门户代理平台组件接口失败！".
rtl::ComPtr<common::IKjywrService> GetIKjywrService();

// The company-account data-access object; failure text "创建接口失败！".
rtl::ComPtr<common::IKjywrDao> GetIKjywrDao();

// The hall data-access object; failure text "创建平台组件接口[IHallDAO]失败！".
rtl::ComPtr<common::IHallDAO> GetIHallDAO();

// The group data-access object; failure text "创建平台组件接口[IGroupServiceDAO]失败！".
rtl::ComPtr<common::IGroupServiceDAO> GetIGroupServiceDAO();

// The client's token, MAC address and shared utilities; failure text "创建平台组件接口失败！".
rtl::ComPtr<common::IGlobalVar> GetIGlobalVar();

// The system configuration; failure text "创建ISyspzxxIntf接口失败！".
rtl::ComPtr<common::ISyspzxxIntf> GetISyspzxxIntf();
// Users and rights; failure text "创建平台组件接口失败！".
rtl::ComPtr<common::IUserRightsService> GetIUserRightsService();

// The rule dictionaries; failure text "创建BaseDict接口失败！".
rtl::ComPtr<common::IBaseDictService> GetIBaseDictService();
// The code lists of the tax offices ("swjgGz") and of the social-insurance agencies ("sbjbjgGz").
rtl::ComPtr<common::IBaseDictItems> GetSwjgGzRules();
rtl::ComPtr<common::IBaseDictItems> GetSbjbjgGzRules();

// The notices service; failure text "创建TzggService接口失败！".
rtl::ComPtr<common::ITzggService> GetITzggService();
// The notice data-access object; failure text "创建接口失败！".
rtl::ComPtr<common::ITzggDao> GetITzggDao();
// The count-down question; failure text "创建通用界面管理接口失败！". Its cache is uncounted and stays
// at unload.
rtl::ComPtr<common::IUIExService> GetIUIExService();

// The current company's facts: the views' accessor, one for the whole plug-in.
using common::GetIKjywrInfo;

}  // namespace carravel
