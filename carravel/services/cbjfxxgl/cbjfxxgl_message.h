#pragma once
// The TaxML requests of the insurance-registration service: declaration and root on one line, "bbh"
// before "xmlbh", no blank between namespace and schema file, then the company's djxh; sent as Base64
// of the UTF-8 text in the body's "data".

#include <string>

#include "carravel/services/tax_ml_message.h"
#include "carravel/transport/request_body.h"
#include "rtl/com_ptr.h"
#include "rtl/interfaced_object.h"

namespace carravel {

// The opening line and "<djxh>" + djxh + "</djxh>".
TaxMlMessage CbjfxxglMessage(const std::string& type, const std::string& schemaFile, const std::string& djxh);

// {"data": the closed message}.
RequestBody CbjfxxglMessageBody(TaxMlMessage message);

// The caller's list cleared, or a new one of the class when it passed none.
template <class ListClass, class ListIntf>
void ResetList(rtl::ComPtr<ListIntf>& list) {
  if (list != nullptr) {
    list->Clear();
  } else {
    list = rtl::MakeCom<ListClass>();
  }
}

}  // namespace carravel
