#pragma once
// A list of function codes as the configuration keeps them: in order, duplicates kept, compared without
// regard to ASCII letter case, with a count per code so that membership is a hash lookup.

#include <string>
#include <unordered_map>
#include <vector>

namespace carravel {

// The codes of a text: split at commas and white space, empty entries dropped.
std::vector<std::string> SplitCodes(const std::string& text);
// The codes joined by ",".
std::string JoinCodes(const std::vector<std::string>& codes);

class CodeList {
public:
  // The key under which a code is counted (ASCII letters folded).
  static std::string Fold(const std::string& code);

  void Add(const std::string& code);
  void AddAll(const std::vector<std::string>& codes);
  // Removes the first entry equal to the code; false when there is none.
  bool Remove(const std::string& code);
  void Clear();
  bool Contains(const std::string& code) const { return ContainsFolded(Fold(code)); }
  bool ContainsFolded(const std::string& folded) const { return counts_.contains(folded); }
  bool Empty() const { return codes_.empty(); }
  const std::vector<std::string>& Codes() const { return codes_; }
  // One code per line, each line ended by CR LF (as the string lists write text).
  std::string Text() const;

private:
  std::vector<std::string> codes_;
  std::unordered_map<std::string, int> counts_;  // by folded code
};

}  // namespace carravel
