#pragma once
// An ordered list of HTTP header lines. Names compare without regard to case; an entry may carry an empty
// value, and is then written "Name:" and sent as such. Setting a value through SetValue removes the header
// when the value is empty, as the original's header list did; AddValue keeps it.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brannoch {

class TIdHeaderList {
public:
  int Count() const { return static_cast<int>(entries_.size()); }
  const std::string& Name(int index) const { return entries_.at(index).first; }
  const std::string& Value(int index) const { return entries_.at(index).second; }

  // The first entry's value of that name; empty when absent.
  std::string Values(std::string_view name) const;
  // Replaces the first entry of the name in place (removing its repeats), appends a new one, or, with an
  // empty value, removes every entry of the name.
  void SetValue(std::string_view name, std::string_view value);
  // Appends an entry, empty values included.
  void AddValue(std::string_view name, std::string_view value);
  // Appends a line "Name: value" (or "Name:"); a line without a colon is a name with an empty value.
  void Add(std::string_view line);
  int IndexOfName(std::string_view name) const;
  void Delete(int index);
  void Clear() { entries_.clear(); }

  // Lines "Name: value", an empty value written "Name:", joined by CRLF (no final line break).
  std::string Text() const;
  // Replaces the entries by the lines of text (CRLF or LF), each read as by Add; blank lines are skipped.
  void SetText(std::string_view text);

  // Whether long values are folded over several lines when written (kept for the settings; never folded).
  bool FoldLines = true;

private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace brannoch
