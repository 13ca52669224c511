// The refund application (task "0193"): header and detail rows in the message "HXZGZS10301Request", the
// routing values and attachments in the body, both in UTF-8.
#include <iterator>

#include <nlohmann/json.hpp>

#include "carravel/services/reply_reading.h"
#include "carravel/services/service_guard.h"
#include "carravel/services/tax_ml_message.h"
#include "carravel/services/tfgl/tfgl_service.h"
#include "carravel/system/tax_ml.h"
#include "common/common_utils.h"
#include "common/intf/request_intf.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

// The array order is the order of the elements inside jbxxqForm, and each string serves twice: as
// the member looked up in jbxx and as the element name written.
constexpr const char* kHeaderKeys[] = {
    "nsrmc",   "swryDm",    "bctdsfehj", "ktje",     "sfzjhm",     "nsrsbh",      "tdsfuuid", "lcslid",
    "hdslid",  "dcxcuuid",  "djxh",      "yhyywdDm", "zhmc",       "yhzh",        "tdsfsDm",  "tdsfyylxDm",
    "ttsjlxDm", "sqtdse",   "jslxbz",    "swjgDm",   "hztdsfsDm",  "zfbz1",       "zfrDm",    "zfrq1",
    "lrrq",    "lrrDm",     "xgrq",      "xgrDm",    "sjgsdq",     "sbbm",        "sfzjlxDm", "znje",
    "lxje",    "gryjfe",    "dwyjfe",    "sfyhd",    "blryxm",     "zjhm",        "jbrlxdh",  "xtgnDm",
    "jbrsfzjlxDm", "jbrsfzjhm", "sqly",  "applyertype", "jfrlxDm", "tfsqlyDm",    "tfsqxxly"};

// A detail key and whether "null" is sent empty.
struct DetailKey {
  // Read from the row and written as the element under this one spelling, case included.
  const char* name;
  // When true the value passes through NullToEmpty first; when false the text is written as read.
  bool nullToEmpty;
};

// The order here fixes the element order within a sbftfmxGridlb row. For example, a pzhm of "null"
// goes out empty, while a fe of "null" keeps that text, because their flags differ.
constexpr DetailKey kDetailKeys[] = {
    {"tfsqmxuuid", false}, {"zsxmDm", false},   {"zspmDm", false},    {"zszmDm", true},     {"pzzlDm", true},
    {"pzzgDm", true},      {"pzhm", true},      {"fkssqq", false},    {"fkssqz", false},    {"jfjs", false},
    {"tzqjfjs", false},    {"tzhjfjs", false},  {"fe", false},        {"sfl", false},       {"sjje", false},
    {"btjs", true},        {"tfjsce", true},    {"tzqfl", false},     {"tzhfl", false},     {"bcsqtfe", false},
    {"jkfsrq", false},     {"rkfsrq", false},   {"syktdje", false},   {"skzlDm", true},     {"sksxDm", true},
    {"xzlxDm", true},      {"zsuuid", true},    {"yzpzxh", false},    {"dzsphm", false},    {"zgswskfjDm", false},
    {"skssswjgDm", false}, {"skgkDm", true},    {"sbjbjgDm", false},  {"lrrq", false},      {"lrrDm", false},
    {"xgrq", false},       {"xgrDm", false},    {"sjgsdq", false},    {"tdsfuuid", false},  {"grsbbm", true},
    {"sbfsylx", true},     {"ydtlyuuid", false}, {"djsjsxDm", true},  {"yskmDm", true},     {"ysfpblDm", true},
    {"djzclxDm", true},    {"hyDm", true},      {"zgdjxh", true},     {"zgxm", true}};

// The counts stop a key from being added or dropped unnoticed, so change the number together with
// the table. Only the size is checked: a misspelled or swapped key still compiles.
static_assert(std::size(kHeaderKeys) == 47 && std::size(kDetailKeys) == 49);

constexpr const char* kExtraKeys[] = {"sfzgltf", "tflx", "ttsjlxDm", "jflx", "qxswjgDm",
                                      "nsrsbh",  "nsrmc", "xzqhDm",  "skssswjgDm"};

// Writes one header form, then one sbftfmxGridlb per detail row, then the two flags. It keeps no
// state, so the same arguments give the same elements in the same order.
std::string ApplicationMessage(const nlohmann::json& jbxx, const nlohmann::json& mxList, const std::string& isProce,
                               const std::string& czbz) {
  TaxMlMessage message({.type = "HXZGZS10301Request", .schemaFile = "TaxMLBw_SBFZS_ZS_10301_Request_V1.0.xsd"});
  message.Line("<sbftfztxxVO>");
  message.Line("<jbxxqForm>");
  for (const char* key : kHeaderKeys) message.Element(key, rtl::JsonMemberText(jbxx, key));
  message.Line("</jbxxqForm>");
  message.Line("<sbftfmxGrid>");
  // A list that is not an array counts as empty: the grid element is still written, with no rows
  // in it. The conditional yields a temporary, which the range-for keeps alive for the whole loop.
  for (const nlohmann::json& row : mxList.is_array() ? mxList : nlohmann::json::array()) {
    message.Line("<sbftfmxGridlb>");
    for (const DetailKey& key : kDetailKeys) {
      const std::string value = rtl::JsonMemberText(row, key.name);
      message.Element(key.name, key.nullToEmpty ? common::TCommonUtils::NullToEmpty(value) : value);
    }
    message.Line("</sbftfmxGridlb>");
  }
  message.Line("</sbftfmxGrid>");
  message.Line("</sbftfztxxVO>");
  // The two flags stand after the closed sbftfztxxVO, as its siblings and not its members.
  message.Element("isProce", isProce);
  message.Element("czbz", czbz);
  message.Close();
  // The UTF-8 form has to match the BodyEncoding::Utf8 of the post that carries this text; change
  // one and the other must follow.
  return message.Utf8Data();
}

}  // namespace

// isProce and czbz work both ways: their incoming values are written into the message, and a
// normal reply replaces them. If the post fails, all four output texts keep what the caller had in
// them.
bool TTfglServiceImpl::synBcsbftfztxx(const nlohmann::json& jbxx, const nlohmann::json& mxList,
                                      const nlohmann::json& extra, const nlohmann::json& fbzlxxList,
                                      const std::string& djxh, std::string& lcslid, std::string& hdslid,
                                      std::string& isProce, std::string& czbz, host::IProgressView* progress,
                                      int32_t range) {
  return Guarded(*this, Tag("synBcsbftfztxx"), [&] {
    // jfrlxDm comes from jbxx, whereas zgswksDm and the keys added below come from extra.
    nlohmann::json body = {{"djxh", djxh},
                           {"data", ApplicationMessage(jbxx, mxList, isProce, czbz)},
                           {"jfrlxDm", rtl::JsonMemberText(jbxx, "jfrlxDm")},
                           {"zgswksDm", rtl::JsonMemberText(extra, "zgswksDm")},
                           {"fbzlxxList", fbzlxxList}};
    // None of these keys is set above, so nothing is overwritten. nsrsbh, nsrmc and ttsjlxDm also
    // stand in the message header, but there they are read from jbxx, so the caller must keep the
    // two sources in step.
    for (const char* key : kExtraKeys) body[key] = rtl::JsonMemberText(extra, key);
    std::string failure;
    auto request = PostSync({.taskId = "0193",
                             .body = RequestBody::Sorted(body),
                             .encoding = BodyEncoding::Utf8,
                             .progress = progress,
                             .range = range},
                            failure);
    // A null request means the post did not succeed; the reason is in failure and becomes the
    // service's error message.
    if (request == nullptr) {
      SetErrorMsg(failure);
      return false;
    }
    // The reply is read under a second guard with its own tag, which tells reading errors from
    // sending errors.
    return Guarded(*this, "[TTfglServiceImpl.synBcsbftfztxx.parseResponse]异常：", [&] {
      const TaxMlReply reply(request->GetReplyData());
      // With sfzgltf "Y" the number is taken from qdywshlsh and handed back through lcslid.
      // hdslid, isProce and czbz then keep the caller's values, so they say nothing about this
      // reply.
      if (rtl::SameText(rtl::JsonMemberText(extra, "sfzgltf"), "Y")) {
        lcslid = ReplyText(reply, "qdywshlsh");
        return true;
      }
      lcslid = ReplyText(reply, "lcslid");
      hdslid = ReplyText(reply, "hdslid");
      isProce = ReplyText(reply, "isProce");
      czbz = ReplyText(reply, "czbz");
      return true;
    });
  });
}

}  // namespace carravel
