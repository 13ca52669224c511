/*
 * Holds the rule dictionaries as one JSON object and derives typed lists and a tree from it on
 * demand. The constructor reads the object from disk; sbgzwjCx posts a query and lets Refresh
 * merge the reply, write the file and replace the object. The derived lists are cached, so
 * whatever replaces rules_ also has to call DropBuilt.
 */
#include "carravel/system/base_dict.h"

#include <exception>

#include "carravel/core/gateway_request.h"
#include "carravel/core/shown_progress.h"
#include "carravel/system/base_dict_items.h"
#include "carravel/system/rule_file_paths.h"
#include "carravel/system/rule_file_text.h"
#include "carravel/system/swjg_tree.h"
#include "common/error_info.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace carravel {

const host::ServiceClassRef kBaseDictIntfClass =
    host::MakeServiceClass<TBaseDictIntf, common::IBaseDictService>("TBaseDictIntf");

namespace {

constexpr char kRuleFilesQueryRoutine[] = "TBaseDictIntf.sbgzwjCx";
// Used in both directions: RefreshBody asks for these names and Refresh accepts only these from
// the reply.
constexpr const char* kDictionaries[] = {"swjgGz", "sbjbjgGz", "sbjbjgappdzGz", "dwxzzhGz"};

}  // namespace

nlohmann::json BaseDictRules(const std::string& text) {
  nlohmann::json rules = rtl::ParseJson(text);
  // A file that holds no object is read as holding no dictionaries.
  return rules.is_object() ? std::move(rules) : nlohmann::json::object();
}

const nlohmann::json& DictionaryOf(const nlohmann::json& rules, const std::string& name) {
  // Static so that the returned reference outlives the call. A reference to a found dictionary
  // points into rules and ends with them.
  static const nlohmann::json none = nlohmann::json::object();
  auto found = rules.find(name);
  return found != rules.end() ? *found : none;
}

TBaseDictIntf::TBaseDictIntf() : error_(common::NewErrorInfo()) { Load(); }

const common::BusinessPropertyTableBase& TBaseDictIntf::PublishedProperties() const {
  static const common::BusinessPropertyTable<TBaseDictIntf> table("TBaseDictIntf", TBusinessObject::Table());
  return table;
}

void TBaseDictIntf::Load() {
  try {
    // Set before the existence test, because Refresh later writes to this path even when no file
    // was there.
    path_ = DictionaryFilePath("基础规则文件.dat");
    if (!win::FileExists(path_)) return;
    // If reading or parsing throws, rules_ keeps its initial empty object and the service is still
    // constructed.
    rules_ = BaseDictRules(ReadRuleFile(path_));
  } catch (const std::exception& e) {
    common::LogError("加载规则文件异常：" + std::string(e.what()));
  }
}

std::string TBaseDictIntf::RefreshBody() const {
  nlohmann::json list = nlohmann::json::array();
  // Each of the four names is sent, held or not; for one not held, the md5 is read from an empty
  // object.
  for (const char* name : kDictionaries) list.push_back({{"md5", rtl::JsonMemberText(Dictionary(name), "md5")}, {"name", name}});
  return nlohmann::json{{"djxh", common::GetIKjywrInfo()->GetDjxh()}, {"gzwjLb", list}, {"swjgdm", "00000000000"}}.dump();
}

const nlohmann::json& TBaseDictIntf::Dictionary(const std::string& name) const {
  return DictionaryOf(rules_, name);
}

bool TBaseDictIntf::sbgzwjCx(host::IProgressView* progress, bool force) {
  common::LogEnter(kRuleFilesQueryRoutine);
  error_->Reset();
  const std::string today = rtl::FormatDateTime("yyyy-mm-dd", rtl::Now());
  // Refresh stores gxsj as "yyyy-mm-dd hh:nn:ss", so its first ten characters are the day of the
  // last refresh.
  if (!force && rtl::Copy(rtl::JsonMemberText(rules_, "gxsj"), 1, 10) == today) return true;
  bool result = false;
  try {
    ShownProgress shown(progress, "正在处理，请稍等");
    std::string failure;
    rtl::ComPtr<common::TRequest> request = PostTask(
        {.taskId = "0002", .body = RefreshBody(), .progress = shown.Get(), .step = 70}, failure);
    if (request == nullptr) {
      error_->SetMessage(failure);
      return false;
    }
    // The request was answered, but the answer itself may report a failure, whose text is then
    // passed on.
    if (!ReplySucceededWithoutCode(*request)) {
      error_->SetMessage(GatewayErrorText(*request));
    } else {
      result = Refresh(request->GetReplyData());
    }
  } catch (const std::exception& e) {
    common::LogInfo("[异常]TBaseDictIntf.sbgzwjCx：[" + std::string(e.what()) + "]");
    error_->SetMessage(e.what());
    result = false;
  }
  common::LogLeave(kRuleFilesQueryRoutine);
  return result;
}

// Data that is no JSON object refreshes nothing and fails without a text.
bool TBaseDictIntf::Refresh(const std::string& data) {
  const nlohmann::json reply = rtl::ParseJsonOrDiscarded(data);
  if (!reply.is_object()) return false;
  // The merge works on a copy, so an exception before the final move leaves rules_ untouched.
  nlohmann::json rules = rules_;
  for (const char* name : kDictionaries) {
    // A dictionary missing from the reply keeps its old content: a reply with only "swjgGz"
    // replaces that one and leaves the other three.
    if (reply.contains(name)) rules[name] = reply[name];
  }
  // Stamped even when the reply brought no dictionary, which ends the unforced queries for that
  // day. In this format "nn" stands for minutes.
  rules["gxsj"] = rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now());
  // The file is written first; if that raises, memory keeps the old gxsj and a later call asks
  // again.
  WriteRuleFile(path_, rules.dump());
  rules_ = std::move(rules);
  DropBuilt();
  return true;
}

// Releases only the service's own references; a list still held by a caller lives on with the old
// rows.
void TBaseDictIntf::DropBuilt() {
  codeLists_.clear();
  appIds_.Reset();
  insuranceKinds_.Reset();
  tree_.Reset();
}

void TBaseDictIntf::GetGzItems(const std::string& name, rtl::ComPtr<common::IBaseDictItems>& items) {
  // operator[] adds a null entry for a new name, which the next line fills. A name without a
  // dictionary gets an empty list, which is cached as well.
  auto& held = codeLists_[name];
  if (held == nullptr) held = rtl::MakeCom<TBaseDictItems>(name, Dictionary(name));
  // Callers share this one object, so a change made through its setters is seen by all of them.
  items = held;
}

void TBaseDictIntf::GetSbjbjgappdzItems(rtl::ComPtr<common::IsbjbjgappdzItems>& items) {
  if (appIds_ == nullptr) appIds_ = rtl::MakeCom<TsbjbjgappdzItems>(Dictionary("sbjbjgappdzGz"));
  items = appIds_;
}

void TBaseDictIntf::GetDwxzzhItems(rtl::ComPtr<common::IdwxzzhItems>& items) {
  if (insuranceKinds_ == nullptr) insuranceKinds_ = rtl::MakeCom<TdwxzzhItems>(Dictionary("dwxzzhGz"));
  items = insuranceKinds_;
}

void TBaseDictIntf::GetSwjgTree(rtl::ComPtr<common::ISwjgTreeIntf>& tree) {
  // Unlike the lists, the tree is given the rows themselves, not the dictionary around them.
  if (tree_ == nullptr) tree_ = rtl::MakeCom<TSwjgTreeImpl>(DictionaryRows(Dictionary("swjgGz")));
  tree = tree_;
}

}  // namespace carravel
