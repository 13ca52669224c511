#include "host/kelvane/differ_objects.h"

#include "rtl/number_text.h"
#include "rtl/strings.h"

namespace kelvane {

bool DifferOption::AsBoolean() {
  std::string value = rtl::Trim(state_->Value(key_));
  for (const char* yes : {"Y", "1", "true", "yes"}) {
    if (rtl::SameText(value, yes)) return true;
  }
  return false;
}

int32_t DifferOption::AsInteger(int32_t defaultValue) {
  return rtl::StrToIntDef(rtl::Trim(state_->Value(key_)), defaultValue);
}

// Sections order the options for the regional tool; options keep their group's key.
void OptionGroup::GetSection(const std::string&, rtl::ComPtr<IDifferOptionCfg>& section) {
  section = rtl::MakeCom<OptionGroup>(state_, name_);
}

void OptionGroup::DeclareBoolOption(const std::string& code, const std::string& caption, bool defaultValue) {
  state_->Declare(Key(code), caption, defaultValue ? "Y" : "N");
}

void OptionGroup::DeclareListOption(const std::string& code, const std::string& caption,
                                    const std::string& defaultValue) {
  state_->Declare(Key(code), caption, defaultValue);
}

void OptionGroup::DeclareTextOption(const std::string& code, const std::string& caption,
                                    const std::string& defaultValue) {
  state_->Declare(Key(code), caption, defaultValue);
}

void OptionGroup::WithdrawOption(const std::string& code) { state_->Withdraw(Key(code)); }

void OptionGroup::RegisterDictionary(const std::string& code, const std::string& caption, IDifferDictFiller* filler) {
  state_->RegisterDictionary(Key(code), caption, rtl::ComPtr<IDifferDictFiller>(filler));
}

void DifferDictionary::GetName(const std::string& code, std::string& name) {
  name.clear();
  for (const auto& [rowCode, rowName] : state_->DictionaryRows(key_)) {
    if (rowCode == code) {
      name = rowName;
      return;
    }
  }
}

}  // namespace kelvane
