/*
 * Builds a flat row of texts from a nested JSON entry, driven by a table that gives one source per
 * kind of entry for each output key. DetailSourceOfKind turns the kind number into a
 * RefundDetailSource, and RefundDetailRow uses the numeric value of that enumerator as the table
 * column. Put then interprets the chosen source and reads members through RefundPathText. Numbers
 * are written as strings too, and a member that cannot be found gives an empty text, not a missing
 * key.
 */
#include "velquor/core/refund_detail_row.h"

#include <array>
#include <string_view>

#include "common/common_utils.h"

namespace velquor {

namespace {

// Sources per column (kinds 11/13, 12/14, 21, 22, offset item): "path" a member of the entry, "~path" the
// same with the text "null" read as empty, "=text" the text itself, "-" the key is not written.
struct DetailKey {
  const char* key;
  std::array<const char*, 5> sources;
};

// The position of a source must match the enumerator's value: kDetail is 0 and kOffsetItem is 4,
// so reordering the enum silently moves the sources. For kind 12 (kLateFee, column 1) the key "fe"
// is read from "f10418.sjje". A row with fewer than five sources would still compile, but leave
// null pointers that a string_view cannot be made from.
constexpr DetailKey kDetailKeys[] = {
    {"zsxmDm", {"zsxm_dm", "f10418.zsxmDm", "zsxmDm", "f10287.zsxmDm", "zsxm_dm"}},
    {"zspmDm", {"zspm_dm", "f10418.zspmDm", "zspmDm", "f10287.zspmDm", "zspm_dm"}},
    {"zszmDm", {"~zszm_dm", "~f10418.zszmDm", "~zszmDm", "~f10287.zszmDm", "~zszm_dm"}},
    {"pzzlDm", {"=", "=", "f10287.pzzlDm", "f10287.pzzlDm", "="}},
    {"pzzgDm", {"=", "=", "f10287.pzzgDm", "f10287.pzzgDm", "="}},
    {"pzhm", {"=", "=", "f10287.pzhm", "f10287.pzhm", "="}},
    {"fkssqq", {"skssqq", "f10418.fkssqq", "fkssqq", "f10287.skssqq", "skssqq"}},
    {"fkssqz", {"skssqz", "f10418.fkssqz", "fkssqz", "f10287.skssqz", "skssqz"}},
    {"jfjs", {"tzqjfjs", "zszd.tzqjfjs", "jfjs", "zszd.jfjs", "jfjs"}},
    {"tzqjfjs", {"tzqjfjs", "zszd.tzqjfjs", "jfjs", "zszd.jfjs", "tzqjfjs"}},
    {"tzhjfjs", {"tzhjfjs", "zszd.tzhjfjs", "=0", "=0", "tzhjfjs"}},
    {"fe", {"tdfje", "f10418.sjje", "f10287.se", "f10287.se", "fe"}},
    {"sfl", {"tzqfl", "zszd.tzqfl", "fl", "zszd.fl", "sfl"}},
    {"sjje", {"sjje", "f10418.sjje", "ybtfe", "sjje", "sjje"}},
    {"btjs", {"tzhjfjs", "zszd.tzhjfjs", "jfjs", "zszd.jfjs", "btjs"}},
    {"tfjsce", {"tdfjsce", "zszd.tdfjsce", "jfjs", "zszd.jfjs", "tfjsce"}},
    {"tzqfl", {"tzqfl", "zszd.tzqfl", "fl", "zszd.fl", "tzqfl"}},
    {"tzhfl", {"tzhfl", "zszd.tzhfl", "fl", "zszd.fl", "tzqfl"}},
    {"bcsqtfe", {"tdfje", "f10418.syktdje", "syktdje", "syktdje", "bcsqtfe"}},
    {"jkfsrq", {"=", "=", "f10287.jkfsrq", "f10287.jkfsrq", "="}},
    {"rkfsrq", {"=", "=", "f10287.rkrq", "f10287.rkrq", "="}},
    {"syktdje", {"=0", "=0", "=0", "=0", "=0"}},
    {"skzlDm", {"=10", "=20", "=10", "=20", "skzl_dm"}},
    {"sksxDm", {"=0101", "=0101", "=0101", "=0101", "=0101"}},
    {"xzlxDm", {"xzlx_dm", "zszd.xzlx_dm", "xzlxDm", "zszd.xzlxDm", "xzlx_dm"}},
    {"zsuuid", {"=", "=", "f10287.zsuuid", "f10287.zsuuid", "="}},
    {"yzpzxh", {"yzpzxh", "zszd.yzpzxh", "yzpzxh", "zszd.yzpzxh", "yzpzxh"}},
    {"dzsphm", {"dzsphm", "f10418.dzsphm", "f10287.dzsphm", "f10287.dzsphm", "dzsphm"}},
    {"zgswskfjDm", {"zgswskfj_dm", "f10418.zgswskfjDm", "f10287.zgswskfjDm", "f10287.zgswskfjDm", "zgswskfj_dm"}},
    {"skssswjgDm", {"skssswjg_dm", "f10418.skssswjgDm", "f10287.skssswjgDm", "f10287.skssswjgDm", "skssswjg_dm"}},
    {"skgkDm", {"skgk_dm", "f10418.skgkDm", "f10287.skgkDm", "f10287.skgkDm", "skgk_dm"}},
    {"sbjbjgDm", {"sbjbjg_dm", "zszd.sbjbjg_dm", "sbjbjgDm", "f10287.sbjbjgDm", "sbjbjg_dm"}},
    {"grsbbm", {"grbh", "zszd.grbh", "sbbm", "zszd.sbbm", "grsbbm"}},
    {"sbfsylx", {"sbfsylx", "f10418.sbfsylx", "sbfsylx", "sbfsylx", "sbfsylx"}},
    {"ydtlyuuid", {"id", "f10418.ydtlyuuid", "f10287.ydtlyuuid", "f10287.ydtlyuuid", "ydtuuid"}},
    {"djsjsxDm", {"=99", "=99", "f10287.djsjsxDm", "f10287.djsjsxDm", "=99"}},
    {"yskmDm", {"yskm_dm", "f10418.yskmDm", "f10287.yskmDm", "f10287.yskmDm", "yskm_dm"}},
    {"ysfpblDm", {"ysfpbl_dm", "f10418.ysfpblDm", "f10287.ysfpblDm", "f10287.ysfpblDm", "ysfpbl_dm"}},
    {"djzclxDm", {"=", "=", "f10287.djzclxDm", "f10287.djzclxDm", "djzclx_dm"}},
    {"hyDm", {"=", "=", "f10287.hyDm", "f10287.hyDm", "hy_dm"}},
    {"zgdjxh", {"grdjxh", "zszd.grdjxh", "djxh", "zszd.djxh", "~zgdjxh"}},
    {"zgxm", {"grxm", "zszd.grxm", "xm", "zszd.xm", "~zgxm"}},
    {"zgzjlxDm", {"sfzjlx_dm", "zszd.sfzjlx_dm", "sfzjlxDm", "zszd.sfzjlxDm", "-"}},
    {"zgzjhm", {"sfzjhm", "zszd.sfzjhm", "sfzjhm", "zszd.sfzjhm", "-"}},
};

// The first character of the source selects the form, so a member whose own name began with "=" or
// "~" could not be named in the table.
void Put(nlohmann::json& row, const char* key, std::string_view source, const nlohmann::json& entry) {
  if (source == "-") return;
  // "=10" writes the string "10", not a number, and a bare "=" writes an empty string, so the key
  // is still present in the row.
  if (source.starts_with('=')) {
    row[key] = std::string(source.substr(1));
    return;
  }
  // The mark is cut off before the lookup: "~zszm_dm" reads the member zszm_dm. Without the mark,
  // a member holding the text "null" is copied as it is.
  const bool nullIsEmpty = source.starts_with('~');
  std::string value = RefundPathText(entry, std::string(nullIsEmpty ? source.substr(1) : source));
  if (nullIsEmpty && value == "null") value.clear();
  row[key] = std::move(value);
}

}  // namespace

// Numbers outside the listed kinds give kOther, for which RefundDetailRow makes an empty object.
// kOffsetItem is not returned here, so the caller has to pass it itself for an offset item.
RefundDetailSource DetailSourceOfKind(int32_t nType) {
  switch (nType) {
    case 11:
    case 13:
      return RefundDetailSource::kDetail;
    case 12:
    case 14:
      return RefundDetailSource::kLateFee;
    case 21:
      return RefundDetailSource::kReceipt;
    case 22:
      return RefundDetailSource::kReceiptLateFee;
    default:
      return RefundDetailSource::kOther;
  }
}

nlohmann::json RefundDetailRow(const nlohmann::json& entry, RefundDetailSource source) {
  nlohmann::json row = nlohmann::json::object();
  // This must come before the column is used: kOther has the value 5, one past the last of the
  // five sources.
  if (source == RefundDetailSource::kOther) return row;
  const auto column = static_cast<size_t>(source);
  for (const DetailKey& key : kDetailKeys) Put(row, key.key, key.sources[column], entry);
  return row;
}

// Walks one name per round. For "zszd.tzqjfjs" the first round finds the dot at 4 and steps into
// "zszd"; the second starts at 5, finds no further dot, steps into "tzqjfjs" and leaves the loop.
std::string RefundPathText(const nlohmann::json& entry, const std::string& path) {
  const nlohmann::json* at = &entry;
  size_t start = 0;
  while (true) {
    const size_t dot = path.find('.', start);
    const std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // Checked on each step, so a path through a null, a text or an array ends as empty text.
    if (!at->is_object()) return {};
    auto member = at->find(name);
    if (member == at->end()) return {};
    at = &*member;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // Strings are taken with get because dump would put quotes around them. For numbers dump gives
  // the plain digits, such as 12.5 as "12.5".
  if (at->is_string()) return at->get<std::string>();
  if (at->is_number()) return at->dump();
  return {};
}

std::string RefundPlainText(const nlohmann::json& entry, const std::string& path) {
  return common::TCommonUtils::NullToEmpty(RefundPathText(entry, path));
}

}  // namespace velquor
