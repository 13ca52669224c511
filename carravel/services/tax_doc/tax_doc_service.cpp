/*
 * Turns each operation into a request: the parameters go into a JSON body, often around an XML
 * message, PostSync sends it, and the reply is read into the caller's output parameters.
 * Operations that show progress run inside Traced, which logs entry and exit and runs the work
 * through Caught; synSwwsmbxxCx uses Caught alone. A failure comes back as false, with its code
 * and text in the shared error_ object. The second constructor ties a service to a communication
 * object and company of its own.
 */
#include "carravel/services/tax_doc/tax_doc_service.h"

#include <exception>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/core/default_progress_view.h"
#include "carravel/services/reply_reading.h"
#include "carravel/services/tax_doc/tax_doc_items.h"
#include "carravel/services/tax_ml_message.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/business_call.h"
#include "common/error_info.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "vcl/kernel/application.h"

namespace carravel {

namespace {

constexpr char kTaxDocServiceClassName[] = "TTaxDocService";
// Fail sets this code and Caught sets 1000001, so a caller can tell a failed call from an
// exception.
constexpr int32_t kCallFailed = 1;
constexpr int32_t kException = 1000001;
constexpr int32_t kRange = 60;

// Code and name of the delivery states.
constexpr std::pair<const char*, const char*> kStateNames[] = {{"01", "待送达"}, {"02", "正在送达"}, {"03", "已经送达"}};

// The query key of each document property, in the item's order; "" for none.
struct DocField {
  void (common::ITaxDocContentItem::*set)(const std::string&);
  const char* key;
};

using Item = common::ITaxDocContentItem;
// Property and record key often differ in name: WSUUID comes from sdxxuuid, WSZZRQ from tfrq, QYFR
// from fddbrxm. YBLSH and WSSDDZ have no row, so DocumentOf leaves the first empty and fills the
// second itself.
constexpr DocField kDocFields[] = {
    {&Item::SetHZZZRDM, "hzzzrDm"},     {&Item::SetTFJGDM, "tfjgDm"},         {&Item::SetHZZZRQ, "hzzzrq"},
    {&Item::SetLCSLID, "lcslid"},       {&Item::SetWSUUID, "sdxxuuid"},       {&Item::SetSSDR, "wsssdrxm"},
    {&Item::SetSDWSUUID, "sdwsuuid"},   {&Item::SetGYWSUUID, "gywsuuid"},     {&Item::SetDZBZDSZLDM, "dzbzdszlDm"},
    {&Item::SetDZBZDSZLMC, "dzbzdszlmc"}, {&Item::SetAJXXUUID, "ajxxuuid"},   {&Item::SetDJXH, "djxh"},
    {&Item::SetNSRSBH, "nsrsbh"},       {&Item::SetNSRMC, "nsrmc"},           {&Item::SetSDHZUUID, "sdhzuuid"},
    {&Item::SetSDWSWSZG, "swwswszg"},   {&Item::SetZG, "zg"},                 {&Item::SetNH, "nh"},
    {&Item::SetWH, "wh"},               {&Item::SetWSZZRQ, "tfrq"},           {&Item::SetHZBH, "hzbh"},
    {&Item::SetNEWSWWSWSZG, "newswwswszg"}, {&Item::SetQYFR, "fddbrxm"},      {&Item::SetSCJYDZ, "scjydz"},
    {&Item::SetSDZTDM, "sdztDm"},       {&Item::SetSWJGJG, "swjgjg"},         {&Item::SetWSSDFSDM, "wssdfsDm"},
    {&Item::SetLRRQ, "lrrq"},           {&Item::SetXZZT, "xzzt"}};

// Gives 10 to 16, both included, since the distribution can return 0 and 6 as well.
int32_t StartPosition() {
  static std::mt19937 random{std::random_device{}()};
  return 10 + std::uniform_int_distribution<int32_t>(0, 6)(random);
}

rtl::ComPtr<common::ITaxDocContentItem> DocumentOf(const nlohmann::json& record) {
  auto item = rtl::MakeCom<TTaxDocContentItem>();
  auto funcs = common::GetIBaseFuncs();
  for (const DocField& field : kDocFields) {
    // Declared inside the loop so that each field starts from an empty text; a key that sets
    // nothing cannot take over the value before it.
    std::string text;
    funcs->GetJsonValue(record, field.key, text);
    (item.Get()->*field.set)(text);
  }
  // Not read from the record: each document gets this constant, which the write-off message later
  // sends as wssddz.
  item->SetWSSDDZ(TTaxDocService::kShortProductTitle);
  return item;
}

// The bytes are taken only after Close, and fill writes its elements before it, so fill must not
// close the message itself.
std::string DocMessage(const char* type, const char* schemaFile, const std::function<void(TaxMlMessage&)>& fill) {
  TaxMlMessage message({.type = type, .schemaFile = schemaFile});
  fill(message);
  message.Close();
  return message.Utf8Data(false);
}

}  // namespace

const host::ServiceClassRef kTaxDocServiceClass =
    host::MakeServiceClass<TTaxDocService, common::ITaxDocService>(kTaxDocServiceClassName);

TTaxDocService::TTaxDocService() : error_(common::NewErrorInfo()) {}

// RemindNewDocs uses this for its worker: requests go through comm, and QueryDocs asks for djxh
// instead of the company current at that moment.
TTaxDocService::TTaxDocService(rtl::ComPtr<common::INetCommIntf> comm, std::string djxh)
    : error_(common::NewErrorInfo()), comm_(std::move(comm)), djxh_(std::move(djxh)) {}

const common::BusinessPropertyTableBase& TTaxDocService::PublishedProperties() const {
  static const common::BusinessPropertyTable<TTaxDocService> table(kTaxDocServiceClassName, TBusinessObject::Table());
  return table;
}

// Hands out the service's own error object, not a copy, so a later failure changes what the caller
// holds. Read it only after a false return, because success does not reset it.
void TTaxDocService::GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) { error = error_; }

bool TTaxDocService::Fail(const std::string& text) {
  error_->SetCode(kCallFailed);
  error_->SetMessage(text);
  return false;
}

bool TTaxDocService::FailCall(const std::string& words, const std::string& transportText) {
  return Fail(words + ":" + transportText);
}

// Runs work and turns a std::exception into a log line, an error and false. A failure in QueryDocs
// reads "[TTaxDocService.QueryDocs]" followed by the exception's text. A false from work passes
// through with the error that work has set.
bool TTaxDocService::Caught(const std::string& operation, const std::function<bool()>& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    const std::string message = "[" + std::string(kTaxDocServiceClassName) + "." + operation + "]" + e.what();
    common::LogError(message);
    error_->SetCode(kException);
    error_->SetMessage(message);
    return false;
  }
}

// Handling the waiting messages lets the window repaint during a long operation. Other handlers
// can run in here too, so state outside the operation may change across this call.
void TTaxDocService::MoveTo(host::IProgressView& shown, int32_t position) {
  shown.SetPosition(position);
  vcl::Application->ProcessMessages();
}

// Caught sits between the enter and leave steps, so the progress view is closed and the leave line
// written even when work fails or throws a std::exception.
bool TTaxDocService::Traced(const std::string& operation, const std::string& text, host::IProgressView* progress,
                            const std::function<bool(host::IProgressView&)>& work) {
  const std::string routine = std::string(kTaxDocServiceClassName) + "." + operation;
  common::LogEnter(routine);
  rtl::ComPtr<host::IProgressView> shown(progress);
  if (shown == nullptr) shown = rtl::MakeCom<TDefaultProgressView>();
  const bool result = Caught(operation, [&] {
    shown->ShowProgress(text, 100, "进度");
    MoveTo(*shown, StartPosition());
    return work(*shown);
  });
  shown->CloseProgress();
  common::LogLeave(routine);
  return result;
}

// A call that fails leaves valid and wssdtj with the caller's values, as both are written only
// once a reply is there.
bool TTaxDocService::CheckDocsValid(const std::string& djxh, bool& valid, int32_t& wssdtj,
                                    host::IProgressView* progress) {
  return Traced("CheckDocsValid", "正在查询文书信息，请稍候...", progress, [&](host::IProgressView& shown) {
    const nlohmann::json body = {
        {"djxh", djxh},
        {"data", DocMessage("FxclDzsd002Request", "TaxMLBw_SBFZS_FXCL_02869_Request_V1.0.xsd",
                            [&](TaxMlMessage& m) { m.Element("djxh", djxh); })}};
    std::string failure;
    auto request = PostSync(
        {.taskId = "0219", .body = RequestBody::Sorted(body), .progress = &shown, .range = kRange, .comm = comm_.Get()},
        failure);
    if (request == nullptr) return FailCall("【查询税务文书电子送达确认书】接口调用失败", failure);
    const TaxMlReply reply(request->GetReplyData());
    valid = reply.Node("yxbz") && rtl::SameText(ReplyText(reply, "yxbz"), "Y");
    // The fallback is 1 for a missing node and for text that is not a number: "3" gives 3, "abc"
    // gives 1.
    wssdtj = reply.Node("wssdtj") ? rtl::StrToIntDef(ReplyText(reply, "wssdtj"), 1) : 1;
    MoveTo(shown, 100);
    return true;
  });
}

// A true return says only that the exchange went through; saved tells whether the reply brought a
// dzsdqrsuuid.
bool TTaxDocService::SaveDocs(const std::string& djxh, const std::string& nsrsbh, const std::string& nsrmc,
                              const std::string& sfzzswwsdzsd, const std::string& wssdtj, bool& saved,
                              host::IProgressView* progress) {
  return Traced("SaveDocs", "正在处理中，请稍候...", progress, [&](host::IProgressView& shown) {
    const std::string data =
        DocMessage("FxclDzsd001Request", "TaxMLBw_SBFZS_FXCL_02870_Request_V1.0.xsd", [&](TaxMlMessage& m) {
          m.Line("<ZHDzsdqrsVO>");
          m.Element("nsrsbh", nsrsbh);
          m.Element("nsrmc", nsrmc);
          m.Element("djxh", djxh);
          m.Element("sfzzswwsdzsd", sfzzswwsdzsd);
          m.Element("slrDm", "00000qelmar");
          m.Element("slswjgDm", common::GetIKjywrInfo()->GetZgswjg());
          m.Element("slrq", rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now()));
          m.Element("wssdtj", wssdtj);
          m.Line("</ZHDzsdqrsVO>");
        });
    std::string failure;
    auto request = PostSync({.taskId = "0220",
                             .body = RequestBody::Sorted({{"djxh", djxh}, {"data", data}}),
                             .progress = &shown,
                             .range = kRange,
                             .comm = comm_.Get()},
                            failure);
    if (request == nullptr) return FailCall("【保存税务文书电子送达确认书】接口保存失败", failure);
    const TaxMlReply reply(request->GetReplyData());
    saved = !ReplyText(reply, "dzsdqrsuuid").empty();
    MoveTo(shown, 100);
    return true;
  });
}

bool TTaxDocService::QueryDocs(common::ITaxDoc_qc* condition, rtl::ComPtr<common::ITaxDocContentItems>& docs,
                               host::IProgressView* progress) {
  return Traced("QueryDocs", "正在查询，请稍候...", progress, [&](host::IProgressView& shown) {
    if (docs == nullptr) docs = rtl::MakeCom<TTaxDocContentItems>();
    // Emptied before the request, so a failed query leaves an empty list and not the old
    // documents. FindNewDocs needs this, as it does not look at the return value.
    docs->Clear();
    nlohmann::json body = {{"djxh", djxh_.empty() ? common::GetIKjywrInfo()->GetDjxh() : djxh_}};
    if (condition != nullptr) {
      // Empty conditions are left out of the body. The reminder sets only xzzt, to "0", so its
      // body holds djxh and xzzt and nothing else.
      for (auto [key, value] : {std::pair{"data", condition->Getdata()}, {"sdrqq", condition->Getsdrqq()},
                                {"sdrqz", condition->Getsdrqz()}, {"xzzt", condition->Getxzzt()}}) {
        if (!value.empty()) body[key] = value;
      }
    }
    std::string failure;
    auto request = PostSync(
        {.taskId = "0218", .body = RequestBody::Sorted(body), .progress = &shown, .range = kRange, .comm = comm_.Get()},
        failure);
    if (request == nullptr) return Fail(failure);
    const nlohmann::json records = ParseJsonData(request->GetReplyData());
    // A reply that is not an array counts as no documents and still gives true.
    if (records.is_array()) {
      for (const nlohmann::json& record : records) docs->Add(DocumentOf(record).Get());
    }
    MoveTo(shown, 100);
    return true;
  });
}

void TTaxDocService::NewDocItems(rtl::ComPtr<common::ITaxDocContentItems>& list) {
  list = rtl::MakeCom<TTaxDocContentItems>();
}

// A code outside the table gives an empty name: "02" gives 正在送达, "2" gives nothing.
void TTaxDocService::GetDocStateName(const std::string& code, std::string& name) {
  name.clear();
  for (const auto& [stateCode, stateName] : kStateNames) {
    if (code == stateCode) name = stateName;
  }
}

// Runs without a progress view and without enter and leave lines; result is written only after a
// reply has come.
bool TTaxDocService::synSwwsmbxxCx(const std::string& data, nlohmann::json& result) {
  return Caught("synSwwsmbxxCx", [&] {
    std::string failure;
    const nlohmann::json body = {{"djxh", common::GetIKjywrInfo()->GetDjxh()}, {"data", data}};
    auto request = PostSync({.taskId = "0315", .body = RequestBody::Sorted(body), .comm = comm_.Get()}, failure);
    if (request == nullptr) return Fail(failure);
    result = ParseJsonData(request->GetReplyData());
    return true;
  });
}

void TTaxDocService::NewDocQuery(rtl::ComPtr<common::ITaxDoc_qc>& condition) {
  condition = rtl::MakeCom<TTaxDoc_qc>();
}

}  // namespace carravel
