/*
 * Wraps a TDataVO so that names, and the texts given to GetString and SetString, pass through
 * InSystemCodePage before they reach it. Reads and writes convert the name alike, so a name with a
 * character outside GBK still leads to the entry it was stored under; two names that differ only
 * in such characters become the same name. Numbers, booleans, variants and pointers are handed on
 * as given, and results come back without further conversion.
 */
#include "common/my_data_vo.h"

#include "rtl/encoding.h"
#include "rtl/exception.h"
#include "rtl/utf8.h"

namespace common {

// Tests one character at a time, so that a failure costs that character and not the whole text.
// The result stays UTF-8: a four-byte emoji between "a" and "b" gives "a?b".
std::string InSystemCodePage(const std::string& utf8) {
  std::string kept;
  kept.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    size_t length = rtl::Utf8CharLength(utf8, i);
    std::string_view character(utf8.data() + i, length);
    // Advances before the test, so that a refused character is stepped over too.
    i += length;
    try {
      // Called only for its exception; the converted bytes are dropped.
      rtl::Utf8ToGbk(character);
      kept += character;
    } catch (const rtl::EConvertError&) {
      kept += '?';
    }
  }
  return kept;
}

// The inner object is made together with the wrapper, so the forwarding methods use data_ without
// a null check.
TMyDataVO::TMyDataVO() : data_(std::make_unique<TDataVO>()) {}

std::string TMyDataVO::GetName(int32_t index) { return data_->GetName(index); }
int32_t TMyDataVO::GetCount() { return data_->GetCount(); }

void* TMyDataVO::GetRef(const std::string& name, void* defaultValue) {
  return data_->GetRef(InSystemCodePage(name), defaultValue);
}
// The default is converted as well, which gives it the same form as a text stored through
// SetString.
std::string TMyDataVO::GetString(const std::string& name, const std::string& defaultValue) {
  return data_->GetString(InSystemCodePage(name), InSystemCodePage(defaultValue));
}
int32_t TMyDataVO::GetInteger(const std::string& name, int32_t defaultValue) {
  return data_->GetInteger(InSystemCodePage(name), defaultValue);
}
double TMyDataVO::GetFloat(const std::string& name, double defaultValue) {
  return data_->GetFloat(InSystemCodePage(name), defaultValue);
}
bool TMyDataVO::GetBoolean(const std::string& name, bool defaultValue) {
  return data_->GetBoolean(InSystemCodePage(name), defaultValue);
}
double TMyDataVO::GetFloat2(const std::string& name, double defaultValue) {
  return data_->GetFloat2(InSystemCodePage(name), defaultValue);
}
int32_t TMyDataVO::GetInteger2(const std::string& name, int32_t defaultValue) {
  return data_->GetInteger2(InSystemCodePage(name), defaultValue);
}
DataVariant TMyDataVO::GetVariant(const std::string& name) { return data_->GetVariant(InSystemCodePage(name)); }
void* TMyDataVO::GetRef2(const std::string& name, void* defaultValue) {
  return data_->GetRef2(InSystemCodePage(name), defaultValue);
}

void TMyDataVO::SetRef(const std::string& name, void* value) { data_->SetRef(InSystemCodePage(name), value); }
void TMyDataVO::SetString(const std::string& name, const std::string& value) {
  data_->SetString(InSystemCodePage(name), InSystemCodePage(value));
}
void TMyDataVO::SetInteger(const std::string& name, int32_t value) {
  data_->SetInteger(InSystemCodePage(name), value);
}
void TMyDataVO::SetFloat(const std::string& name, double value) { data_->SetFloat(InSystemCodePage(name), value); }
void TMyDataVO::SetBoolean(const std::string& name, bool value) {
  data_->SetBoolean(InSystemCodePage(name), value);
}
void TMyDataVO::SetFloat2(const std::string& name, double value) {
  data_->SetFloat2(InSystemCodePage(name), value);
}
void TMyDataVO::SetInteger2(const std::string& name, int32_t value) {
  data_->SetInteger2(InSystemCodePage(name), value);
}
// The value goes in as it is, without the conversion that SetString applies.
void TMyDataVO::SetVariant(const std::string& name, const DataVariant& value) {
  data_->SetVariant(InSystemCodePage(name), value);
}
void TMyDataVO::SetRef2(const std::string& name, void* value) { data_->SetRef2(InSystemCodePage(name), value); }
// The name needs the same conversion as in the setters, or an entry stored under a replaced
// character would be missed.
void TMyDataVO::Delete(const std::string& name) { data_->Delete(InSystemCodePage(name)); }
void TMyDataVO::Remove(const std::string& name) { data_->Remove(InSystemCodePage(name)); }

rtl::ComPtr<IDataVO> NewDataVO() { return rtl::MakeCom<TMyDataVO>(); }

}  // namespace common
