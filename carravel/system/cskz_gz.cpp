/*
 * Serves named rule values from a local file and renews that file from the gateway. Construction
 * fixes the file name and loads the rules. A refresh sends the held md5_ along, and only a reply
 * with a rule set is written to the file, which LoadCskzGz then reads back into list_ and md5_.
 * Those two belong together: after a failed load both are empty, and GetCskzValue answers with the
 * caller's defaults.
 */
#include "carravel/system/cskz_gz.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/default_progress_view.h"
#include "carravel/core/gateway_request.h"
#include "carravel/system/rule_file_paths.h"
#include "carravel/system/rule_file_text.h"
#include "common/log.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "win/path.h"

namespace carravel {

const host::ServiceClassRef kCskzGzImplClass =
    host::MakeServiceClass<TCskzGzImpl, common::ICskzGzService>("TCskzGzImpl");

namespace {

constexpr char kRuleSetMember[] = "cskzGz";
constexpr char kRefreshTask[] = "0002";

// A tenth of the weight before the call, four fifths through it.
int32_t LeadStep(int32_t weight) { return weight / 10; }
// Rounds to the nearest whole step, where LeadStep cuts off: weight 7 gives 56, then 61 / 10 = 6,
// while LeadStep(7) is 0. The product is taken in 64 bits because eight times a large weight
// overflows int32_t.
int32_t PostStep(int32_t weight) {
  const int64_t tenths = static_cast<int64_t>(weight) * 8;
  return static_cast<int32_t>(tenths >= 0 ? (tenths + 5) / 10 : (tenths - 5) / 10);
}

// Dumping through the JSON library adds the quotes and escapes special characters, so the value
// cannot break the hand-written body around it.
std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

std::string RuleFileName() {
  try {
    return DictionaryFilePath("CskzGz.dat");
  } catch (const std::exception& e) {
    common::LogError("[TCskzGzImpl.Create]异常：" + std::string(e.what()));
    // LoadCskzGz takes an empty name as no file, so a path failure leaves the service without
    // rules but still constructed.
    return "";
  }
}

}  // namespace

TCskzGzImpl::TCskzGzImpl() : fileName_(RuleFileName()) { LoadCskzGz(); }

const common::BusinessPropertyTableBase& TCskzGzImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TCskzGzImpl> table("TCskzGzImpl", TBusinessObject::Table());
  return table;
}

void TCskzGzImpl::LoadCskzGz() {
  list_.Clear();
  md5_.clear();
  if (fileName_.empty() || !win::FileExists(fileName_)) return;
  try {
    md5_ = ReadCskzRuleSet(ReadRuleFile(fileName_), list_);
  } catch (const std::exception& e) {
    // Some rules may already have been added when the exception came; a partial set must not stay,
    // nor a stamp that vouches for it.
    list_.Clear();
    md5_.clear();
    common::LogError("[TCskzGzImpl.LoadCskzGz]异常：" + std::string(e.what()));
  }
}

std::string ReadCskzRuleSet(const std::string& text, TCsList& list) {
  const nlohmann::json document = rtl::ParseJson(text);
  auto ruleSet = document.find(kRuleSetMember);
  if (ruleSet == document.end() || !ruleSet->is_object()) throw rtl::EConvertError("The file holds no rule set");
  auto rules = ruleSet->find("gzLb");
  // A set without a "gzLb" array passes as one with no rules, and its stamp is still returned.
  if (rules != ruleSet->end() && rules->is_array()) {
    for (const nlohmann::json& rule : *rules) {
      if (!rule.is_object()) continue;
      list.Add({rtl::JsonMemberText(rule, "swjgdm"), rtl::JsonMemberText(rule, "nr"), rtl::JsonMemberText(rule, "mc")});
    }
  }
  return rtl::JsonMemberText(*ruleSet, "md5");
}

std::string TCskzGzImpl::RefreshBody(const std::string& djxh) const {
  // The gateway reads this text as written: one line, two blanks after the djxh member.
  return R"({"swjgdm":"00000000000","djxh":)" + Quoted(djxh) + R"(,  "gzwjLb":[{"name":"cskzGz","md5":)" +
         Quoted(md5_) + "}]}";
}

bool TCskzGzImpl::UpdateCskzGz(const std::string& djxh, std::string& errorText, host::IProgressView* progress,
                               int32_t weight) {
  try {
    StepProgress(progress, LeadStep(weight));
    rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
    rtl::ComPtr<common::TRequest> request = NewTaskRequest(*comm, kRefreshTask, RefreshBody(djxh));
    if (!ReplyArrived(comm->HttpPost(request.Get(), progress, PostStep(weight), {}))) {
      errorText = comm->GetErrorMsg();
      return false;
    }
    // A reply that reports failure gives "[code]text" with the converted message, whereas a
    // missing reply above gives the transport's own text.
    if (!ReplySucceeded(*request)) {
      std::string text;
      GetIMessageConvertService()->GetMessage(request->GetErrorCode(), request->GetErrorMessage(), text);
      errorText = "[" + request->GetErrorCode() + "]" + text;
      return false;
    }
    const std::string data = request->GetReplyData();
    const nlohmann::json reply = rtl::ParseJson(data);
    // Without a rule set the gateway says the rules held are current.
    if (reply.is_object() && reply.contains(kRuleSetMember)) {
      // The file must be written before the reload, since LoadCskzGz takes the rules from the file
      // and not from the reply.
      WriteRuleFile(fileName_, data);
      LoadCskzGz();
    }
    return true;
  } catch (const std::exception& e) {
    errorText = "系统异常，请稍后再试。";
    common::LogError("[TCskzGzImpl.UpdateCskzGz]异常：" + std::string(e.what()));
    return false;
  }
}

void TCskzGzImpl::GetCskzValue(const std::string& name, const std::string& defaultValue, std::string& value) {
  const TCsItem* item = list_.Find(name);
  // A rule with an empty value counts as found and gives "", not the default.
  value = item != nullptr ? item->nr : defaultValue;
}

}  // namespace carravel
