/*
 * Checks a person's typed details and gives the pension service's last error as text.
 */
#include "velquor/wage/pension_texts.h"

#include "rtl/strings.h"
#include "velquor/core/last_error_text.h"

namespace velquor {

namespace {

// Text equal to the placeholder counts as not entered; surrounding blanks are ignored.
bool Empty(const std::string& text, const char* placeholder) {
  const std::string trimmed = rtl::Trim(text);
  return trimmed.empty() || trimmed == placeholder;
}

}  // namespace

// Returns the first refusal in field order, or null when all three pass.
const char* PersonRefusal(const std::string& name, int typeIndex, const std::string& idNumber) {
  if (Empty(name, kEnterName)) return "请输入姓名";
  if (typeIndex < 0) return "请选择证件类型";
  if (Empty(idNumber, kEnterIdNumber)) return "请输入证件号码";
  return nullptr;
}

std::string PensionServiceError(host::IjxyltxjIntf& service) {
  return LastErrorText(service);
}

}  // namespace velquor
