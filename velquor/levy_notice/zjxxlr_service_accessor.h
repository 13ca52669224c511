#pragma once
// GetIZjxxlrServiceIntf: the levy-notice service, asked of the service library by its interface id on
// first use (created from the id's text and registered when none is) and kept until the plug-in's
// accessors are released; rtl::Exception "创建平台组件接口IZjxxlrServiceIntf失败！" when it cannot be had.

#include <cstdint>

#include "host/zjxxlr_service_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

rtl::ComPtr<host::IZjxxlrServiceIntf> GetIZjxxlrServiceIntf();
std::string ZjxxlrLastError();

// The progress steps the views give one call of the service.
inline constexpr int32_t kZjxxlrCallProgressSteps = 100;

}  // namespace velquor
