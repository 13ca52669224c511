#pragma once
// Test support: what a wage view's search box suggests for a typed text, as its pop-up lists it.

#include <string>
#include <vector>

#include "controls/intelligent_search_ex.h"
#include "controls/wide_string_list.h"

namespace velquor::testing {

inline std::vector<std::string> SuggestionsOf(controls::TIntelligentSearchEx& box, const std::string& typed) {
  std::vector<std::string> captions;
  std::unique_ptr<controls::TStringListW> found = box.OnSearch()(typed);
  for (int i = 0; found != nullptr && i < found->GetCount(); ++i) captions.push_back(found->Get(i));
  return captions;
}

}  // namespace velquor::testing
