#pragma once
// The UI service's wait form around a dialog's loading: shown by the constructor, closed by the destructor,
// also when the work raises, whatever it raises; the destructor never raises (a failure to close is logged).

#include <string>

#include "host/wait_form_intf.h"
#include "rtl/com_ptr.h"

namespace common {

class TWaitForm {
public:
  explicit TWaitForm(const std::string& text);
  ~TWaitForm();
  TWaitForm(const TWaitForm&) = delete;
  TWaitForm& operator=(const TWaitForm&) = delete;

private:
  rtl::ComPtr<host::IWaitForm> form_;
};

}  // namespace common
