// The fee-payment service's deposit-account reports: the query of the company's report ("0107") and the
// report of one account added, changed or removed ("0114").
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/core/default_progress_view.h"
#include "carravel/services/reply_reading.h"
#include "carravel/services/sbfjn/sbfjn_service.h"
#include "carravel/services/service_guard.h"
#include "carravel/services/tax_ml_message.h"
#include "carravel/services/tax_ml_wrapped.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/business_call.h"
#include "common/log.h"
#include "rtl/base64.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

using AccountGetter = std::string (common::IDJNsrckzhzhxxVO::*)();
using FormGetter = std::string (common::IShbxfjfrCkzhzhjbxxForm::*)();

// Pairs an element's name with the getter that supplies its text. The getter's type is a parameter
// because pointers to members of the account and of the form are different types.
template <class Getter>
struct GetterField {
  const char* name;
  Getter get;
};

// The account's elements in the order of the report message.
constexpr GetterField<AccountGetter> kAccountFields[] = {
    {"ckzhuuid", &common::IDJNsrckzhzhxxVO::Get_ckzhuuid}, {"djxh", &common::IDJNsrckzhzhxxVO::Get_djxh},
    {"lcslid", &common::IDJNsrckzhzhxxVO::Get_lcslid},     {"yhzhxzDm", &common::IDJNsrckzhzhxxVO::Get_yhzhxzDm},
    {"xzqhszDm", &common::IDJNsrckzhzhxxVO::Get_xzqhszDm}, {"zhmc", &common::IDJNsrckzhzhxxVO::Get_zhmc},
    {"yhhbDm", &common::IDJNsrckzhzhxxVO::Get_yhhbDm},     {"yhzh", &common::IDJNsrckzhzhxxVO::Get_yhzh},
    {"hbszDm", &common::IDJNsrckzhzhxxVO::Get_hbszDm},     {"yhkhdjzh", &common::IDJNsrckzhzhxxVO::Get_yhkhdjzh},
    {"ffrq", &common::IDJNsrckzhzhxxVO::Get_ffrq},         {"tszhbz", &common::IDJNsrckzhzhxxVO::Get_tszhbz},
    {"khrq", &common::IDJNsrckzhzhxxVO::Get_khrq},         {"bgrq", &common::IDJNsrckzhzhxxVO::Get_bgrq},
    {"zxrq", &common::IDJNsrckzhzhxxVO::Get_zxrq},         {"bz", &common::IDJNsrckzhzhxxVO::Get_bz},
    {"yxqq", &common::IDJNsrckzhzhxxVO::Get_yxqq},         {"yxqz", &common::IDJNsrckzhzhxxVO::Get_yxqz},
    {"yhyywdDm", &common::IDJNsrckzhzhxxVO::Get_yhyywdDm}, {"sbjbjg", &common::IDJNsrckzhzhxxVO::Get_sbjbjg},
    {"sbbm", &common::IDJNsrckzhzhxxVO::Get_sbbm},         {"sbfzhbz", &common::IDJNsrckzhzhxxVO::Get_sbfzhbz},
    {"sbdjxh", &common::IDJNsrckzhzhxxVO::Get_sbdjxh},     {"djkskzhbz", &common::IDJNsrckzhzhxxVO::Get_djkskzhbz},
    {"sxjszhbz", &common::IDJNsrckzhzhxxVO::Get_sxjszhbz}, {"sxjfzhbz", &common::IDJNsrckzhzhxxVO::Get_sxjfzhbz},
    {"tfzhbz", &common::IDJNsrckzhzhxxVO::Get_tfzhbz},     {"cktszhbz", &common::IDJNsrckzhzhxxVO::Get_cktszhbz},
    {"yxbz", &common::IDJNsrckzhzhxxVO::Get_yxbz},         {"lrrDm", &common::IDJNsrckzhzhxxVO::Get_lrrDm},
    {"lrrq", &common::IDJNsrckzhzhxxVO::Get_lrrq},         {"xgrDm", &common::IDJNsrckzhzhxxVO::Get_xgrDm},
    {"xgrq", &common::IDJNsrckzhzhxxVO::Get_xgrq},         {"sjgsdq", &common::IDJNsrckzhzhxxVO::Get_sjgsdq},
    {"khyhhh", &common::IDJNsrckzhzhxxVO::Get_khyhhh},     {"qsyhhh", &common::IDJNsrckzhzhxxVO::Get_qsyhhh},
};

// The form's elements in message order. FieldElements writes them as they stand here, so a new one
// has to be inserted at its place in the sequence.
constexpr GetterField<FormGetter> kFormFields[] = {
    {"nsrsbh", &common::IShbxfjfrCkzhzhjbxxForm::Get_nsrsbh}, {"nsrmc", &common::IShbxfjfrCkzhzhjbxxForm::Get_nsrmc},
    {"bgrq1", &common::IShbxfjfrCkzhzhjbxxForm::Get_bgrq1},   {"slrDm", &common::IShbxfjfrCkzhzhjbxxForm::Get_slrDm},
    {"slrq", &common::IShbxfjfrCkzhzhjbxxForm::Get_slrq},     {"slswjgDm", &common::IShbxfjfrCkzhzhjbxxForm::Get_slswjgDm},
    {"jbr", &common::IShbxfjfrCkzhzhjbxxForm::Get_jbr},
};

// The grid of each kind and the element that wraps the account in it (the update record's name begins
// with a small "u", its grid's with a capital).
struct Grid {
  const char* name;
  const char* record;
};
// Indexed by the report's kind: 0 inserts, 1 updates, 2 deletes. Reordering the rows would turn
// one kind of report into another.
constexpr Grid kGrids[] = {
    {"InsertShbxfjfrCkzhzhxxGrid", "InsertShbxfjfrCkzhzhxxGridlb"},
    {"UpdateShbxfjfrCkzhzhxxGrid", "updateShbxfjfrCkzhzhxxGridlb"},
    {"DeleteShbxfjfrCkzhzhxxGrid", "DeleteShbxfjfrCkzhzhxxGridlb"},
};

// The array's size is deduced, so a table can grow without a count to keep in step. The object is
// taken by non-const reference because the getters are not const members.
template <class Object, class Getter, size_t N>
std::string FieldElements(Object& object, const GetterField<Getter> (&fields)[N]) {
  std::string text;
  for (const GetterField<Getter>& field : fields) text += TaxMlElement(field.name, (object.*field.get)());
  return text;
}

// Holds references only, so it may not outlive the arguments it was built from. It is made as a
// temporary for the one call of ReportMessage.
struct Report {
  const std::string& djxh;
  const std::string& lcslid;
  const std::string& zgswskfjDm;
  common::IShbxfjfrCkzhzhjbxxForm& form;
  common::IDJNsrckzhzhxxVO& record;
  int32_t kind;
};

// The report message, in UTF-8.
std::string ReportMessage(const Report& report) {
  const std::string account = FieldElements(report.record, kAccountFields);
  std::string grids;
  // All three grids are written each time, and only the one that matches the kind holds the
  // account. For kind 1 the insert and delete grids are empty and the update grid has the record.
  for (int32_t kind = 0; kind < 3; ++kind) {
    const Grid& grid = kGrids[kind];
    grids += TaxMlWrapped(grid.name, kind == report.kind ? TaxMlWrapped(grid.record, account) : "");
  }
  const std::string content =
      TaxMlElement("djxh", report.djxh) + TaxMlElement("lcslid", report.lcslid) +
      TaxMlElement("zgswskfjDm", report.zgswskfjDm) +
      TaxMlWrapped("shbxfjfrckzhzhbgb",
                   TaxMlWrapped("shbxfjfrCkzhzhjbxxForm", FieldElements(report.form, kFormFields)) + grids);
  return OneLineTaxMl({.type = "HXZGDJ00093Request",
                       .schemaFile = "TaxMLBw_HXZG_DJ_00093_Request_V1.0.xsd",
                       .blankBeforeFile = false},
                      content);
}

// The date part of a validity date compared with today's: a date with "-" on its first ten characters
// against "yyyy-mm-dd", one without on its first eight against "yyyymmdd"; CompareText's sign.
int CompareWithToday(const std::string& date, rtl::TDateTime now) {
  // Pos counts from 1 and gives 0 when "-" is absent. A nineteen-character date with time is cut
  // to its first ten. Year, month and day have fixed widths in that order, so comparing the texts
  // compares the dates.
  if (rtl::Pos("-", date) > 0) return rtl::CompareText(rtl::Copy(date, 1, 10), rtl::FormatDateTime("yyyy-mm-dd", now));
  return rtl::CompareText(rtl::Copy(date, 1, 8), rtl::FormatDateTime("yyyymmdd", now));
}

// The account's flag must be "1" or "Y" in either letter case, and today must lie between yxqq and
// yxqz, both days included, since 0 passes on each side. An empty text sorts before any date: an
// empty yxqq passes, an empty yxqz doesn't.
bool ValidToday(const nlohmann::json& account, rtl::TDateTime now) {
  const std::string yxbz = rtl::JsonMemberText(account, "yxbz");
  return (rtl::SameText(yxbz, "1") || rtl::SameText(yxbz, "Y")) && CompareWithToday(rtl::JsonMemberText(account, "yxqq"), now) <= 0 &&
         CompareWithToday(rtl::JsonMemberText(account, "yxqz"), now) >= 0;
}

// The accounts of the reply (all, or those valid today) appended one by one.
void AppendAccounts(const std::string& data, bool onlyValid, nlohmann::json& records) {
  const TaxMlReply reply(data);
  // Taken once before the loop, so all accounts of a reply are judged against the same day even if
  // midnight passes meanwhile.
  const rtl::TDateTime now = rtl::Now();
  for (nlohmann::json& account : RecordsToJson(reply.Node("ckzhzhbgGrid"), {}, ListComments::Skipped)) {
    if (!onlyValid || ValidToday(account, now)) records.push_back(std::move(account));
  }
}

}  // namespace

bool TSbfjnService::synCxnsrckzhbgxx(const std::string& djxh, nlohmann::json& records, bool onlyValid,
                                     host::IProgressView* progress, int32_t step) {
  // Two guards are nested: this one covers building and posting, the inner one reading the reply,
  // each with its own tag and its own text for the user.
  return GuardedWithPrefix(*this, Tag("synCxnsrckzhbgxx"), "查询纳税人账户报告信息失败：", [&] {
    const std::string serialNo = NewSerialNo();
    const std::string message = OneLineTaxMl(
        {.type = "HXZGDJ00094Request", .schemaFile = "TaxMLBw_HXZG_DJ_00094_Request_V1.0.xsd"},
        TaxMlElement("djxh", djxh));
    // The djxh beside the message is the current one, while the one inside the message is the
    // caller's argument. The serial number is made once, because the body and the post must carry
    // the same.
    const std::string body =
        RequestBody::InOrder(
            {{"yblsh", serialNo}, {"djxh", CurrentDjxh()}, {"data", rtl::Base64Encode(LocalBytes(message))}},
            BodyBlanks::AfterColon)
            .Text();
    rtl::ComPtr<common::TRequest> request = Post("0107", serialNo, body, progress, step);
    // Without a request there is no reply to read; the caller's records are still untouched at
    // this point.
    if (request == nullptr) return false;
    return GuardedWithPrefix(*this, "[TSbfjnService.synCxnsrckzhbgxx.ParseResponse]异常：",
                             "查询纳税人账户报告信息反馈报文解析异常：", [&] {
                               // Emptied here because AppendAccounts only adds. Accounts of an
                               // earlier call would otherwise stay in front of the new ones.
                               records = nlohmann::json::array();
                               AppendAccounts(request->GetReplyData(), onlyValid, records);
                               return true;
                             });
  });
}

bool TSbfjnService::synBcnsrckzhzhbgxx(const std::string& djxh, const std::string& lcslid,
                                       const std::string& zgswskfjDm, common::IShbxfjfrCkzhzhjbxxForm* form,
                                       common::IDJNsrckzhzhxxVO* record, int32_t kind, host::IProgressView* progress) {
  // Stands outside the guard, so the trace spans the guard's handling of a failure as well.
  common::LogTrace trace("TSbfjnService.synBcnsrckzhzhbgxx");
  return GuardedWithPrefix(*this, Tag("synBcnsrckzhzhbgxx"), "保存纳税人存款账户账号报告信息失败：", [&] {
    // Both checks come before the first use of the pointers and inside the guard, so a missing
    // argument is reported like any other failure of the operation.
    if (progress == nullptr) throw rtl::Exception("未传入进度对象");
    if (form == nullptr || record == nullptr) throw rtl::Exception("未传入报告表头或账户");
    // The step is the distance to 20: from position 5 it is 15, and from 30 it is -10, which takes
    // the bar back.
    StepProgress(progress, 20 - progress->GetPosition());  // at 20, the window repainted
    const std::string message = ReportMessage({djxh, lcslid, zgswskfjDm, *form, *record, kind});
    // The message is coded as UTF-8 here, without the LocalBytes conversion that the query
    // applies.
    const nlohmann::json body = {{"data", rtl::Base64Encode(message)}, {"djxh", CurrentDjxh()}};
    // Success means only that the post returned a request; the reply's content is not looked at
    // here.
    return PostObject("0114", body, progress, 0) != nullptr;
  });
}

}  // namespace carravel
