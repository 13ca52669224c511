#pragma once
// The error object of the scripted components that hand one out: the last failure's text (code -1 when
// there is one, else 0).

#include <string>

#include "host/host_error_intf.h"
#include "rtl/interfaced_object.h"

namespace host {

class ScriptedError : public rtl::InterfacedObject<IHostError> {
public:
  explicit ScriptedError(std::string text) : text_(std::move(text)) {}
  int32_t GetCode() override { return text_.empty() ? 0 : -1; }
  void GetText(std::string& text) override { text = text_; }

private:
  std::string text_;
};

}  // namespace host
