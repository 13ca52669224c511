#pragma once
// The refund views' own accessors of the refund service and the refund local store; each raises
// common::EServiceAccessError with its failure text when the interface cannot be had.

#include "common/intf/tfgl_service_intf.h"
#include "host/dwtfgl_dao_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// Failure text "创建平台组件接口[IITfglServiceIntf]失败！".
rtl::ComPtr<common::ITfglServiceIntf> GetITfglServiceIntf();
// Failure text "创建平台组件接口[IDwtfglDAOIntf]失败！".
rtl::ComPtr<host::IDwtfglDAOIntf> GetIDwtfglDAOIntf();

}  // namespace velquor
