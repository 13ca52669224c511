#pragma once
// The exception guard around every business operation: a failure sets the service's error text to the
// message and logs it under the operation's tag; the operation then answers its failure value.

#include <cstdint>
#include <functional>
#include <string>

#include "common/intf/base_intf.h"

namespace carravel {

// "[" + className + "." + operation + "]异常：", the usual tag.
std::string OperationTag(const std::string& className, const std::string& operation);

// work(), or failed when it raises: the service's error := the message, LogError(tag + message).
bool Guarded(common::IBaseIntf& service, const std::string& tag, const std::function<bool()>& work);
int32_t GuardedCount(common::IBaseIntf& service, const std::string& tag, const std::function<int32_t()>& work);
// Guarded, with the error text prefix + the message (the words of the action, e.g. "保存三方协议异常：").
bool GuardedPrefixed(common::IBaseIntf& service, const std::string& tag, const std::string& prefix,
                     const std::function<bool()>& work);

}  // namespace carravel
