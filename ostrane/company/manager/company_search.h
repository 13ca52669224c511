#pragma once
// The company manager's search: the words of the search box and the companies they find.

#include <string>
#include <vector>

#include "common/intf/kjywr_intf.h"

namespace ostrane {

// The trimmed text (the placeholder counts as empty) split at blanks; double quotes group a phrase (an
// unmatched quote runs to the end); empty words are dropped.
std::vector<std::string> SearchWordsOf(const std::string& text, const std::string& placeholder);

// True without words; otherwise when one word occurs (case-sensitive) in the name, the taxpayer id or the
// remark.
bool MatchesSearch(const common::TKjywrEntity& company, const std::vector<std::string>& words);

}  // namespace ostrane
