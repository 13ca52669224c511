#include "common/wait_form.h"

#include <exception>

#include "common/log.h"
#include "common/service_accessors.h"

namespace common {

TWaitForm::TWaitForm(const std::string& text) {
  GetIUIService()->GetWaitForm(form_);
  form_->Show(text);
}

TWaitForm::~TWaitForm() {
  try {
    form_->Close();
  } catch (const std::exception& e) {  // a destructor must not raise; the form then stays
    LogError(std::string("[TWaitForm]") + e.what());
  } catch (...) {
    LogError("[TWaitForm] unknown exception");
  }
}

}  // namespace common
