// The national tax-ticket check: ticket kinds and prefixes ("0172"), one ticket checked ("0173"), the
// status names. Failures go to the service's error object; nothing is raised to the caller.

#include <exception>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/default_progress_view.h"
#include "carravel/services/wszm/wszm_call.h"
#include "carravel/services/wszm/wszm_service.h"
#include "carravel/services/wszm/wszm_ticket_items.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/business_call.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/base64.h"
#include "rtl/exception.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

using TicketItem = common::IQgsspzcyspxxItem;
using PrintItem = common::IQgsspzcyspxxPrintItem;

// Codes are compared as text, leading zero included: "04" gives 开具未结, while "4" finds nothing.
constexpr std::pair<const char*, const char*> kStatusNames[] = {
    {"01", "未开具"},   {"02", "开具"},           {"03", "开具作废"},
    {"04", "开具未结"}, {"05", "待处理"},         {"06", "待处理损失核销"},
    {"07", "待处理停用和批量作废"}, {"08", "损失核销"}, {"09", "停用和批量作废"},
    {"10", "销毁"}};

// The only kind of ticket the check offers.
constexpr char kCertificateKind[] = "税收完税证明（非印刷）";

// Ties the name of an XML child to the setter that takes its text, so a further field needs one
// more table line and no code.
template <class Target>
struct TextField {
  const char* name;
  // A pointer to a member of the interface; called on an object, it reaches the override of the
  // object's class.
  void (Target::*set)(const std::string&);
};

// pugixml compares names case-sensitively, so these must be spelled exactly as in the reply,
// unlike the lower-cased keys of the certificate rows.
constexpr TextField<TicketItem> kItemFields[] = {
    {"pzzlDm", &TicketItem::SetpzzlDm}, {"pzzgDm", &TicketItem::SetpzzgDm}, {"pzhm", &TicketItem::Setpzhm},
    {"dzsphm", &TicketItem::Setdzsphm}, {"jehj", &TicketItem::Setjehj},     {"nsrsbh", &TicketItem::Setnsrsbh},
    {"nsrmc", &TicketItem::Setnsrmc},   {"skgkmc", &TicketItem::Setskgkmc}, {"pzzlmc", &TicketItem::Setpzzlmc},
    {"pzzgmc", &TicketItem::Setpzzgmc}, {"kprmc", &TicketItem::Setkprmc},   {"kprq", &TicketItem::Setkprq},
    {"pzztDm", &TicketItem::SetpzztDm}, {"zfrmc", &TicketItem::Setzfrmc},   {"zfrq", &TicketItem::Setzfrq},
    {"zfyy", &TicketItem::Setzfyy}};

// nsrsbh and nsrmc occur here as well as in the ticket's table, as the print part is a separate
// node with its own values.
constexpr TextField<PrintItem> kPrintFields[] = {
    {"xtsphm", &PrintItem::Setxtsphm}, {"tfrq", &PrintItem::Settfrq},         {"zsjg", &PrintItem::Setzsjg},
    {"nsrsbh", &PrintItem::Setnsrsbh}, {"nsrmc", &PrintItem::Setnsrmc},       {"dxje", &PrintItem::Setdxje},
    {"xxje", &PrintItem::Setxxje},     {"ypswrymc", &PrintItem::Setypswrymc}, {"bz", &PrintItem::Setbz},
    {"skmx", &PrintItem::Setskmx}};

template <class Target, size_t N>
void Fill(Target& target, const pugi::xml_node& node, const TextField<Target> (&fields)[N]) {
  // A child the reply lacks gives a null node, whose text is "". The setter is still called, so
  // the field ends up empty and not unset.
  for (const auto& field : fields) (target.*field.set)(node.child(field.name).text().get());
}

// The check's messages: "bbh" first, one blank before the schema location, none before the file.
TaxMlRoot CheckRoot(const char* number) {
  // "10329" gives the type "SBFZSZS10329Request" and the schema file
  // "TaxMLBw_SBFZS_ZS_10329_Request_V1.0.xsd"; note that the two prefixes differ.
  return {.type = std::string("SBFZSZS") + number + "Request",
          .schemaFile = std::string("TaxMLBw_SBFZS_ZS_") + number + "_Request_V1.0.xsd",
          .xmlbhFirst = false,
          .blankBeforeFile = false};
}

// The area code with "0" appended up to six characters.
std::string AreaOfSix(std::string area) {
  while (area.size() < 6) area += "0";
  // "4403" becomes "440300" and an empty code "000000"; a code of six or more characters comes
  // back unchanged.
  return area;
}

std::string KindsData() {
  std::string area;
  common::GetIPlatformManager()->GetAreaCode(area);
  // The area code is the only value in this request; it goes through TaxMlElement, while the
  // wrapper is fixed text.
  const std::string message =
      OneLineTaxMl(CheckRoot("10329"), "<zsSpcxVO>" + TaxMlElement("xzqh", AreaOfSix(area)) + "</zsSpcxVO>");
  // This request is converted to local bytes before it is coded; the one built by TicketData is
  // coded as it stands.
  return rtl::Base64Encode(LocalBytes(message));
}

std::string TicketData(common::IQgsspzcyspxxQueryCondition& c) {
  std::string fields;
  // Only the first entry spells out std::pair. It fixes the type that the braced entries after it
  // are converted to, so whichever entry comes first has to name the type.
  for (const auto& [name, value] :
       {std::pair{"xzqh", c.Getxzqh()}, {"zgswjgDm", c.GetzgswjgDm()}, {"nsrsbh", c.Getnsrsbh()},
        {"nsrmc", c.Getnsrmc()}, {"pzzlDm", c.GetpzzlDm()}, {"pzzgDm", c.GetpzzgDm()}, {"pzhm", c.Getpzhm()},
        {"dzsphm", c.Getdzsphm()}, {"jehj", c.Getjehj()}}) {
    // Each condition field is written, the empty ones included, and in the order of the list
    // above.
    fields += TaxMlElement(name, value);
  }
  return rtl::Base64Encode(OneLineTaxMl(CheckRoot("10330"), "<zsqgsspzcxVO>" + fields + "</zsqgsspzcxVO>"));
}

bool GatewayCodeAccepted(const std::string& code) {
  // A reply without a code counts as success, as do "00000" and the word "null"; any other code,
  // such as "00001", is a failure.
  return code.empty() || rtl::SameText(code, "00000") || rtl::SameText(code, "null");
}

// Posts the check's body and reads the reply's document; null with failure set otherwise. A failure
// after the reply arrived is logged.
std::unique_ptr<TaxMlReply> CheckReply(const std::string& taskId, const std::string& data, const char* unreadable,
                                       std::string& failure) {
  const nlohmann::json body = {{"djxh", CurrentDjxh()}, {"data", data}};
  auto request = PostSync({.taskId = taskId, .body = RequestBody::Sorted(body)}, failure);
  // failure was handed to PostSync and is passed on as it is; without a reply nothing is logged
  // here.
  if (request == nullptr) return nullptr;
  const std::string code = request->GetErrorCode();
  // The code is judged before the document is read, so a refusal is reported with the gateway's
  // message and not as an unreadable reply.
  if (!GatewayCodeAccepted(code)) {
    GetIMessageConvertService()->GetMessage(code, request->GetErrorMessage(), failure);
    common::LogInfo(failure);
    return nullptr;
  }
  try {
    // The constructor throws when it cannot read the data. The exception's own text is dropped in
    // favour of the caller's wording in unreadable.
    return std::make_unique<TaxMlReply>(request->GetReplyData());
  } catch (const std::exception&) {
    failure = unreadable;
    common::LogInfo(failure);
    return nullptr;
  }
}

void FillList(common::ICode_Name_Items& list, const pugi::xml_node& node, const char* codeName,
              const char* nameName, const char* onlyName) {
  // Clearing first keeps a repeated fetch from adding the same entries again.
  list.Clear();
  for (const pugi::xml_node& entry : node.children()) {
    if (entry.type() != pugi::node_element) continue;
    const std::string name = entry.child(nameName).text().get();
    // A null onlyName takes every entry; otherwise the name must be exactly equal. The ticket
    // kinds are narrowed to kCertificateKind this way, while the prefixes are all taken.
    if (onlyName == nullptr || name == onlyName) list.AddCodeName(entry.child(codeName).text().get(), name);
  }
}

}  // namespace

bool TWszmService::CheckFailed(const std::string& text) {
  // Returns false so that a failing step can set the message and leave in one return statement.
  error_->SetMessage(text);
  return false;
}

bool TWszmService::CheckLogged(const std::string& text) {
  common::LogInfo(text);
  return CheckFailed(text);
}

bool TWszmService::Checked(const std::string& operation, host::IProgressView* progress,
                           const std::function<bool()>& work) {
  // From here on shown is used and not progress, which may be null.
  rtl::ComPtr<host::IProgressView> shown = ProgressOrDefault(progress);
  shown->ShowProgress("正在处理，请稍等", 100, "进度");
  bool result = false;
  try {
    result = work();
  } catch (const std::exception& e) {
    // Turns an exception from work into the same outcome as an ordinary failure: message set,
    // result false.
    result = CheckFailed(e.what());
    common::LogInfo("[TWszmService." + operation + "]" + e.what());
  }
  // Stands after the try block so that the display is filled up and closed on success, on failure
  // and after a caught exception alike.
  StepProgress(shown.Get(), 100);
  shown->CloseProgress();
  return result;
}

bool TWszmService::synQgsspzcypzzlCx(host::IProgressView* progress, bool force) {
  const std::string routine = "TWszmService.synQgsspzcypzzlCx";
  common::LogEnter(routine);
  // Tested before Checked is entered, so that a call answered from the loaded lists does not flash
  // up a progress display.
  if (!force && ticketKindsLoaded_) return true;
  return Checked("synQgsspzcypzzlCx", progress, [&] {
    std::string failure;
    const std::string reading = routine + ".parseResponseData";
    auto reply = CheckReply("0172", KindsData(), "解析查询全国税收票证查验票证种类反馈报文失败", failure);
    if (reply == nullptr) return CheckFailed(failure);
    common::LogEnter(reading);
    // A reply without this node leaves the list as it was, since FillList, which clears it, is
    // then not called.
    if (const pugi::xml_node kinds = reply->Node("pzzlList")) FillList(*pzzlList_, kinds, "pzzlDm", "pzzlMc", kCertificateKind);
    if (const pugi::xml_node prefixes = reply->Node("pzzgList")) FillList(*pzzgList_, prefixes, "pzzgDm", "pzzgMc", nullptr);
    common::LogLeave(reading);
    // Set after both lists have been dealt with: an exception on the way there skips it, and the
    // next call without force fetches again.
    ticketKindsLoaded_ = true;
    common::LogLeave(routine);
    return true;
  });
}

bool TWszmService::synQgsspzcyspxxCx(common::IQgsspzcyspxxQueryCondition* condition,
                                     rtl::ComPtr<common::IQgsspzcyspxxItem>& item, host::IProgressView* progress) {
  const std::string routine = "TWszmService.synQgsspzcyspxxCx";
  common::LogEnter(routine);
  // Emptied before the work starts, so a failed check cannot leave the ticket of an earlier one in
  // the caller's hands.
  item.Reset();
  return Checked("synQgsspzcyspxxCx", progress, [&] {
    // Does not reach the caller: Checked catches it and puts the text into the error object.
    if (condition == nullptr) throw rtl::Exception("查询条件为空");
    std::string failure;
    const std::string reading = routine + ".parseResponseData";
    auto reply = CheckReply("0173", TicketData(*condition), "解析查询全国税收票证查验税票信息反馈报文失败", failure);
    if (reply == nullptr) return CheckFailed(failure);
    common::LogEnter(reading);
    // The node is a handle into the document that reply owns, so reply has to live until the last
    // Fill is done.
    const pugi::xml_node ticket = reply->Node("zsqgsspzspVO");
    if (!ticket) return CheckLogged("查询全国税收票证查验税票信息为空");
    auto checked = rtl::MakeCom<TQgsspzcyspxxItem>();
    // Handed over before it is filled. If the print node turns out to be missing, the call returns
    // false but the caller already holds the ticket's own fields.
    item = checked;
    // The target type is named because checked is of the derived class, and deduction would find
    // two different types for Target.
    Fill<TicketItem>(*checked, ticket, kItemFields);
    const pugi::xml_node print = reply->Node("zsqgsspzdyVO");
    if (!print) return CheckLogged("解析查询全国税收票证查验税票信息反馈报文失败：zsqgsspzdyVO节点不存在");
    // Writes into the print part that belongs to the ticket item, so the caller gets both through
    // item.
    Fill<PrintItem>(*checked->GetPrintItem(), print, kPrintFields);
    common::LogLeave(reading);
    common::LogLeave(routine);
    return true;
  });
}

// Hands out the service's own list and not a copy; the next fetch changes it for whoever holds it.
void TWszmService::GetPzzlList(rtl::ComPtr<common::ICode_Name_Items>& list) { list = pzzlList_; }

void TWszmService::GetPzzgList(rtl::ComPtr<common::ICode_Name_Items>& list) { list = pzzgList_; }

void TWszmService::NewQueryCondition(rtl::ComPtr<common::IQgsspzcyspxxQueryCondition>& condition) {
  condition = rtl::MakeCom<TQgsspzcyspxxQueryCondition>();
}

void TWszmService::NewQgsspzcyspxxItem(rtl::ComPtr<common::IQgsspzcyspxxItem>& item) {
  item = rtl::MakeCom<TQgsspzcyspxxItem>();
}

void TWszmService::GetPzztMc(const std::string& code, std::string& name) {
  // Cleared first, so an unknown code gives an empty name and not the caller's old text.
  name.clear();
  for (const auto& [statusCode, statusName] : kStatusNames) {
    // The loop runs on after a match, which does no harm because each code occurs once in the
    // table.
    if (code == statusCode) name = statusName;
  }
}

}  // namespace carravel
