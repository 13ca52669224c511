#pragma once
// What the pension view and its dialog share: the edits' placeholders, the check of a person's name,
// document type and number (in this order, each refusal its own text), and the service's last failure.

#include <string>

#include "host/jxyltxj_intf.h"
#include "vcl/graphics/color.h"

namespace velquor {

inline constexpr char kEnterName[] = "请输入姓名";
inline constexpr char kEnterIdNumber[] = "请输入证件号码";
inline constexpr vcl::TColor kTypedTextColor = 3355443;

// The refusal of the person's texts (a placeholder counts as empty; typeIndex -1 is no type); null when
// they pass.
const char* PersonRefusal(const std::string& name, int typeIndex, const std::string& idNumber);
std::string PensionServiceError(host::IjxyltxjIntf& service);

}  // namespace velquor
