#pragma once
// TAddCompanyHelper: stores the company the identity pages chose, once the user's identity is proven.

#include <string>

namespace ostrane {

class TAddCompanyHelper {
public:
  // The argument is the Base64 text of the company record's JSON (the flow's "item"). A company already
  // stored keeps its remark. True when the company service stored it; callers show "添加企业失败" on
  // false (also for a text that is no Base64 of a JSON object).
  static bool SaveCompany(const std::string& item);
};

}  // namespace ostrane
