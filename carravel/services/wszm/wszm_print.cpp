/*
 * Turns one certificate and its detail rows into unindented XML text for printing. PrintDocument
 * first makes sure the details are there, then appends the heading fields and after them one
 * numbered item per detail row. Values read from JSON go through AddMemberField, which looks them
 * up and leaves the writing to AddField; fixed or computed values go to AddField directly.
 */
#include "carravel/services/wszm/wszm_print.h"

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"

namespace carravel::wszm {

namespace {

struct Field {
  // Serves as element name as well as node-code, so it must be a valid XML name: "PMMC" gives an
  // element PMMC whose node-code is "PMMC" too.
  const char* code;
  const char* caption;
  const char* member;  // of the certificate or the detail row
};

// The order here is the order of the fields in each item. skssq is the period that MergeDetailRows
// rewrites, so a merged row prints its whole run of months.
constexpr Field kDetailFields[] = {{"YPZH", "原凭证号", "dzsphm"},   {"SZ", "税种", "zsxmmc"},
                                   {"PMMC", "品目名称", "zspmmc"},   {"SKSSSQ", "税款所属时期", "skssq"},
                                   {"RTKRQ", "入退库日期", "rtkrq"}, {"SJTJE", "实缴（退）金额", "sjtje"}};

// parent is a light handle, so passing it by value still changes the one document.
void AddField(pugi::xml_node parent, const char* code, const char* caption, const std::string& value) {
  pugi::xml_node field = parent.append_child(code);
  field.append_attribute("node-name") = caption;
  field.append_attribute("node-code") = code;
  field.text() = value.c_str();
}

void AddMemberField(pugi::xml_node parent, const Field& field, const nlohmann::json& row) {
  AddField(parent, field.code, field.caption, rtl::JsonMemberText(row, field.member));
}

}  // namespace

std::string PrintCountText(const std::string& dycs) {
  double count = 0;
  // Text that is no number counts as a first print. Otherwise the fraction is cut and not rounded:
  // "2.7" gives (第2次打印).
  if (!rtl::TryStrToFloat(dycs, count)) count = 1;
  return "(第" + rtl::FloatToStr(std::trunc(count)) + "次打印)";
}

std::string PrintDocument(const nlohmann::json& certificate, const std::string& swjgmc, const std::string& dycs) {
  auto details = certificate.find("mxlb");
  // find also ends here when the certificate is no JSON object. An empty array passes and gives an
  // ITEM_1S without items.
  if (details == certificate.end() || !details->is_array()) throw rtl::Exception("完税证明缺少明细列表mxlb");

  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = document.append_child("root");
  const Field heading[] = {{"NSRSBH", "纳税人识别号", "nsrsbh"}, {"NSRMC", "纳税人名称", "nsrmc"},
                           {"JEHJXX", "金额合计小写", "hjjenum"}, {"BZ", "备注", "bz"},
                           {"TPR", "填票人", "ypswrymc"},          {"NIAN", "年", "year"},
                           {"YUE", "月", "month"},                 {"RI", "日", "day"}};
  for (const Field& field : heading) AddMemberField(root, field, certificate);
  AddField(root, "SWJG", "税务机关", swjgmc);
  AddMemberField(root, {"JEHJDX", "金额合计大写", "hjjechn"}, certificate);
  AddMemberField(root, {"BHH", "编号-号", "xtsphm"}, certificate);
  AddField(root, "EWM", "二维码", "");
  AddField(root, "CS", "次数", PrintCountText(dycs));
  AddField(root, "YM", "页码", "\u3000");

  pugi::xml_node items = root.append_child("ITEM_1S");
  int index = 0;
  for (const nlohmann::json& detail : *details) {
    pugi::xml_node item = items.append_child("ITEM_1");
    // Raised before use, so the items are numbered from 1.
    item.append_attribute("index") = std::to_string(++index).c_str();
    for (const Field& field : kDetailFields) AddMemberField(item, field, detail);
  }
  std::ostringstream text;
  // format_raw writes neither indentation nor line breaks, and the encoding matches the
  // declaration set above.
  document.save(text, "", pugi::format_raw, pugi::encoding_utf8);
  return text.str();
}

}  // namespace carravel::wszm
