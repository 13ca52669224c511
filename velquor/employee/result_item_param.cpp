#include "velquor/employee/result_item_param.h"

#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/json_parse.h"

namespace velquor {

// A character GBK cannot hold (a rare name character) becomes "?", as the 8-bit parameter text always did;
// the row's id, which the next view queries by, is ASCII.
std::string EncodeResultItem(const nlohmann::json& row) { return rtl::Base64Encode(rtl::Utf8ToGbkLossy(row.dump())); }

nlohmann::json DecodeResultItem(const std::string& text) {
  const std::optional<std::string> gbk = rtl::Base64Decode(text);
  if (!gbk || gbk->empty()) return nlohmann::json::object();
  try {
    nlohmann::json row = rtl::ParseJson(rtl::GbkToUtf8(*gbk));
    return row.is_object() ? row : nlohmann::json::object();
  } catch (const std::exception&) {
    return nlohmann::json::object();
  }
}

}  // namespace velquor
