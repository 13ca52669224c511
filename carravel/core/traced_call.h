#pragma once
// The frame of a service's server operation: its entry and exit lines in the log, its error object
// reset first, and an exception of the work logged at information level as "[异常]" + routine + "：[" +
// message + "]" with the message put into the error object (the operation then answers false).

#include <functional>
#include <string>

#include "common/intf/items_intf.h"

namespace carravel {

bool TracedServerCall(const std::string& routine, common::IErrorInfo& error, const std::function<bool()>& work);

}  // namespace carravel
