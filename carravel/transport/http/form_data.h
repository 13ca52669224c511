#pragma once
// TBaseMultiPartFormData: a business object holding form entries (form_entries.h), the common part of
// the form encoder and the answer objects, which answer Intf (IFormData or an interface built on it).

#include "carravel/transport/http/form_entries.h"
#include "common/business_object.h"
#include "common/intf/http_stream_intf.h"

namespace carravel {

template <class Intf>
class TBaseMultiPartFormData : public common::BusinessObject<common::IBusinessObject, Intf> {
public:
  int32_t GetCount() override { return entries_.Count(); }
  std::string GetValue(int32_t index) override { return entries_.Value(index); }
  std::string GetName(int32_t index) override { return entries_.Name(index); }
  std::string GetValueOf(const std::string& name) override { return entries_.ValueOf(name); }
  int32_t IndexOf(const std::string& name) override { return entries_.IndexOf(name); }
  bool IsFile(const std::string& name) override {
    const int32_t index = entries_.IndexOf(name);
    return index >= 0 && entries_.IsFile(index);
  }
  std::string GetFileContent(const std::string& name) override { return entries_.FileContent(name); }
  void Clear() override { entries_.Clear(); }

protected:
  FormEntries entries_;
};

}  // namespace carravel
