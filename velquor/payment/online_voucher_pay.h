#pragma once
// One voucher paid through online banking from the report preview: the preview's pay button reads the
// voucher from the host's shared values and marks that it was used; afterwards the user says whether the
// payment went through, and a success is recorded with the payment manager.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/sys_param_intf.h"
#include "rtl/com_ptr.h"

namespace velquor {

// The shared value the preview's pay button sets once it was used.
inline constexpr char kPreviewPaidKey[] = "prewviewclickedyljk";
// The payment state ("jkzt") of a voucher paid through online banking.
inline constexpr int32_t kPaidOnlineState = 3;

// The host's shared values, through which the report preview tells the views what happened in it.
rtl::ComPtr<host::ISharedValues> HostSharedValues();

// Prints vouchers (an array of vouchers) to the preview for an empty file name; false with err.
using VoucherPrinter = std::function<bool(const nlohmann::json& vouchers, const std::string& fileName, std::string& err)>;

// False with err when the preview could not be shown. recorded tells whether the payment was recorded.
// "prewviewclickedyljk" is false again on every way out.
bool PayVoucherFromPreview(const nlohmann::json& voucher, const VoucherPrinter& print, std::string& err,
                           bool& recorded);

// Sets a shared flag for the life of the scope and clears it on every way out.
class SharedFlagScope {
public:
  explicit SharedFlagScope(std::string name);
  ~SharedFlagScope();
  SharedFlagScope(const SharedFlagScope&) = delete;
  SharedFlagScope& operator=(const SharedFlagScope&) = delete;

private:
  std::string name_;
};

}  // namespace velquor
