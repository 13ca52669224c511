#include "host/kelvane/regional_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "rtl/text_encoding.h"
#include "rtl/text_split.h"

namespace kelvane {

namespace {

std::vector<std::string> SplitCodes(const std::string& list) {
  std::vector<std::string> codes;
  for (const auto& item : rtl::SplitDelimited(list, {',', '"', false})) {
    if (!item.empty()) codes.push_back(item);
  }
  return codes;
}

std::optional<std::string> TextMember(const nlohmann::json& object, const char* name) {
  auto found = object.find(name);
  if (found == object.end() || found->is_null()) return std::nullopt;
  return rtl::JsonValueText(*found);
}

std::optional<std::string> ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  try {
    return rtl::DecodeText(text, rtl::TextFileEncoding(text));
  } catch (const rtl::Exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<RegionalFile> RegionalFile::Load(const std::string& path) {
  std::optional<std::string> text = ReadText(path);
  if (!text) return std::nullopt;
  nlohmann::json document = rtl::ParseJsonOrDiscarded(*text);
  if (!document.is_object()) return std::nullopt;
  RegionalFile file;
  file.topAreas_ = SplitCodes(TextMember(document, "topAreaCode").value_or(""));
  auto differs = document.find("differs");
  if (differs == document.end() || !differs->is_array()) return file;
  for (const auto& item : *differs) {
    if (!item.is_object()) continue;
    std::optional<std::string> code = TextMember(item, "code");
    // The first entry of a code stands.
    if (!code || file.entries_.count(*code) != 0) continue;
    Entry& entry = file.entries_[*code];
    entry.defaultValue = TextMember(item, "default");
    auto areas = item.find("areas");
    if (areas == item.end() || !areas->is_array()) continue;
    for (const auto& area : *areas) {
      if (!area.is_object()) continue;
      entry.areas.push_back({SplitCodes(TextMember(area, "area").value_or("")), TextMember(area, "value").value_or("")});
    }
  }
  return file;
}

size_t RegionalFile::TopLength(const std::string& area) const {
  for (const auto& top : topAreas_) {
    if (area.compare(0, top.size(), top) == 0) return top.size();
  }
  return 0;
}

std::optional<std::string> RegionalFile::Value(const std::string& code, const std::string& area) const {
  auto found = entries_.find(code);
  if (found == entries_.end()) return std::nullopt;
  const Entry& entry = found->second;
  size_t topLength = TopLength(area);
  for (std::string level = area; !level.empty(); level.resize(level.size() - 2)) {
    for (const auto& areaValue : entry.areas) {
      if (std::find(areaValue.areas.begin(), areaValue.areas.end(), level) != areaValue.areas.end()) {
        return areaValue.value;
      }
    }
    if (level.size() == topLength || level.size() <= 2) break;
  }
  return entry.defaultValue;
}

}  // namespace kelvane
