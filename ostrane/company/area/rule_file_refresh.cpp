/*
 * Decodes the bytes, parses them, empties one member and writes the result as GBK, whatever
 * encoding came in.
 */
#include "ostrane/company/area/rule_file_refresh.h"

#include <nlohmann/json.hpp>

#include "rtl/json_parse.h"
#include "rtl/text_encoding.h"

namespace ostrane {

std::string RuleFileDueAgain(std::string_view bytes) {
  nlohmann::json rules = rtl::ParseJson(rtl::DecodeText(bytes, rtl::TextFileEncoding(bytes)));
  rules["gxsj"] = "";
  return rtl::EncodeText(rules.dump(), rtl::TextEncoding::Gbk);
}

}  // namespace ostrane
