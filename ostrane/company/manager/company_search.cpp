/*
 * Cuts the search box's text into words in a single pass and tests a company against them. One
 * matching word is enough, so more words widen the result instead of narrowing it.
 */
#include "ostrane/company/manager/company_search.h"

#include <algorithm>

#include "rtl/strings.h"

namespace ostrane {

namespace {

// A blank as Trim sees it: a control character or the space.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

void TakeWord(std::string& word, std::vector<std::string>& words) {
  if (!word.empty()) words.push_back(word);
  word.clear();
}

}  // namespace

std::vector<std::string> SearchWordsOf(const std::string& text, const std::string& placeholder) {
  const std::string trimmed = rtl::Trim(text);
  std::vector<std::string> words;
  if (trimmed == placeholder) return words;
  std::string word;
  bool quoted = false;
  for (char c : trimmed) {
    if (c == '"') {
      // The quote is dropped without ending the word, so a"b c"d becomes the single word ab cd.
      quoted = !quoted;
    } else if (!quoted && IsBlank(c)) {
      TakeWord(word, words);
    } else {
      word += c;
    }
  }
  // The last word has no blank behind it; an unclosed phrase is taken here too.
  TakeWord(word, words);
  return words;
}

bool MatchesSearch(const common::TKjywrEntity& company, const std::vector<std::string>& words) {
  if (words.empty()) return true;
  return std::any_of(words.begin(), words.end(), [&company](const std::string& word) {
    return company.KJYWRMC.find(word) != std::string::npos || company.KJYWRBM.find(word) != std::string::npos ||
           company.BZ.find(word) != std::string::npos;
  });
}

}  // namespace ostrane
