/*
 * Keeps header lines as name and value pairs in a vector, so order and repeated names survive.
 * Searches by name run from the front through IndexOfName and SameName, and the first match wins.
 * Text read by SetText goes line by line through Add, which trims the parts and appends them with
 * AddValue.
 */
#include "brannoch/http/header_list.h"

#include <strings.h>

namespace brannoch {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  // Equal sizes are checked first, as views need not end in a zero and a prefix must not match.
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

int TIdHeaderList::IndexOfName(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (SameName(entries_[i].first, name)) return static_cast<int>(i);
  }
  return -1;
}

std::string TIdHeaderList::Values(std::string_view name) const {
  int index = IndexOfName(name);
  // An absent name and an empty value look alike here; IndexOfName tells them apart.
  return index < 0 ? std::string() : entries_[index].second;
}

void TIdHeaderList::SetValue(std::string_view name, std::string_view value) {
  int index = IndexOfName(name);
  if (value.empty()) {
    std::erase_if(entries_, [&](const auto& entry) { return SameName(entry.first, name); });
    return;
  }
  if (index < 0) {
    AddValue(name, value);
    return;
  }
  entries_[index].second = value;
  // Runs from the back, so an erase moves only entries already checked. With five entries and the
  // match at 1, it visits 4, 3 and 2.
  for (size_t i = entries_.size(); i-- > static_cast<size_t>(index) + 1;) {
    if (SameName(entries_[i].first, name)) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TIdHeaderList::AddValue(std::string_view name, std::string_view value) {
  entries_.emplace_back(std::string(name), std::string(value));
}

void TIdHeaderList::Add(std::string_view line) {
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) {
    AddValue(Trim(line), "");
  } else {
    // Only the first colon splits: "Host: a:80" gives the value "a:80".
    AddValue(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
}

// The index is not checked and must lie within 0 to Count() - 1.
void TIdHeaderList::Delete(int index) { entries_.erase(entries_.begin() + index); }

std::string TIdHeaderList::Text() const {
  std::string text;
  for (const auto& [name, value] : entries_) {
    if (!text.empty()) text += "\r\n";
    text += name;
    text += value.empty() ? ":" : ": " + value;
  }
  return text;
}

void TIdHeaderList::SetText(std::string_view text) {
  entries_.clear();
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!Trim(line).empty()) Add(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
}

}  // namespace brannoch
