#include "host/frame_command.h"

#include "rtl/strings.h"

namespace host {

namespace {

constexpr char kFullWidthEquals[] = "\xEF\xBC\x9D";  // U+FF1D

// The key and the value of one pair; a pair without a sign is a key with an empty value.
std::pair<std::string, std::string> SplitPair(const std::string& pair) {
  size_t plain = pair.find('=');
  size_t wide = pair.find(kFullWidthEquals);
  if (wide != std::string::npos && (plain == std::string::npos || wide < plain)) {
    return {pair.substr(0, wide), pair.substr(wide + sizeof(kFullWidthEquals) - 1)};
  }
  if (plain != std::string::npos) return {pair.substr(0, plain), pair.substr(plain + 1)};
  return {pair, ""};
}

}  // namespace

FrameCommand::FrameCommand(uintptr_t id, std::string text) : id_(id), text_(std::move(text)) {
  size_t start = 0;
  while (start <= text_.size()) {
    size_t end = text_.find(';', start);
    if (end == std::string::npos) end = text_.size();
    auto [key, value] = SplitPair(text_.substr(start, end - start));
    key = rtl::Trim(key);
    if (!key.empty()) pairs_.emplace_back(std::move(key), rtl::Trim(value));
    start = end + 1;
  }
}

std::string FrameCommand::Value(const std::string& key) const {
  for (const auto& [name, value] : pairs_) {
    if (rtl::SameText(name, key)) return value;
  }
  return "";
}

}  // namespace host
