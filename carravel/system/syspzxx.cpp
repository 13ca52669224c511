/*
 * Decides which functions are enabled and looks up parameters, using the state that the menu file
 * and the gateway's configuration fill in. A function is enabled when serverFunctions_ has it and
 * neither unlisted_ nor switchedOff_ does. The filters start from that set, collect what does not
 * fit the company and pass it to DisableFunctions, which records it and tells the host. The host
 * gets flag 0 for codes switched off and 1 for codes switched on.
 */
#include "carravel/system/syspzxx.h"

#include <algorithm>

#include "carravel/system/area_list.h"
#include "carravel/system/menu_file.h"
#include "common/error_info.h"
#include "common/service_accessors.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace carravel {

const host::ServiceClassRef kSyspzxxImplClass =
    host::MakeServiceClass<TSyspzxxImpl, common::ISyspzxxIntf>("TSyspzxxImpl");

namespace {

// A function's tax-office value that means every tax office.
bool ServesEveryOffice(const std::string& offices) {
  // The zero code is compared with the whole text, so a list that has it beside other codes does
  // not count as every office.
  return offices.empty() || rtl::SameText(offices, "null") || offices == "00000000000";
}

std::vector<std::string> Excluding(std::vector<std::string> codes, const std::vector<std::string>& excluded) {
  CodeList list;
  list.AddAll(codes);
  for (const std::string& code : excluded) list.Remove(code);
  return list.Codes();
}

void NotifyHost(const std::string& codes, int32_t flag) { common::GetIPlatformManager()->NotifyFunctionCodes(codes, flag); }

// The codes of a JSON array of strings.
std::vector<std::string> StringsOf(const nlohmann::json& array) {
  std::vector<std::string> strings;
  if (!array.is_array()) return strings;
  for (const nlohmann::json& element : array) {
    if (element.is_string()) strings.push_back(element.get<std::string>());
  }
  return strings;
}

}  // namespace

TSyspzxxImpl::TSyspzxxImpl()
    : error_(common::NewErrorInfo()), areas_(NewAreaList()), ybgrzh_(rtl::MakeCom<TYbgrzhpzbItems>()),
      queryParameters_(rtl::MakeCom<TCxkxtcsItems>()), parameters_(rtl::MakeCom<TJsxtcsItems>()) {
  // Fills the code list and the tree together. ReadMenuList later compares allCodes_ with the
  // gateway's list to find the functions it does not offer.
  ReadMenuFile(allCodes_, menuTree_);
}

const common::BusinessPropertyTableBase& TSyspzxxImpl::PublishedProperties() const {
  static const common::BusinessPropertyTable<TSyspzxxImpl> table("TSyspzxxImpl", TBusinessObject::Table());
  return table;
}

bool TSyspzxxImpl::IsFunctionEnabled(const std::string& code) {
  // Folded once because three lists are asked. Until a configuration is read serverFunctions_ is
  // empty, so every code is reported as not enabled.
  const std::string folded = CodeList::Fold(code);
  return serverFunctions_.ContainsFolded(folded) && !unlisted_.ContainsFolded(folded) &&
         !switchedOff_.ContainsFolded(folded);
}

void TSyspzxxImpl::GetDisabledFunctions(std::string& codes) {
  codes = unlisted_.Empty() ? switchedOff_.Text() : unlisted_.Text() + "," + switchedOff_.Text();
}

std::vector<std::string> TSyspzxxImpl::EnabledFunctions() const {
  return Excluding(Excluding(serverFunctions_.Codes(), unlisted_.Codes()), switchedOff_.Codes());
}

void TSyspzxxImpl::GetEnabledFunctions(std::string& codes) {
  CodeList enabled;
  enabled.AddAll(EnabledFunctions());
  codes = enabled.Text();
}

void TSyspzxxImpl::ExcludeCodes(const std::string& codes, const std::string& excluded, std::string& result) {
  // With nothing to take away the text is returned exactly as given, without being split and
  // joined again.
  if (codes.empty() || excluded.empty()) {
    result = codes;
    return;
  }
  CodeList rest;
  rest.AddAll(Excluding(SplitCodes(codes), SplitCodes(excluded)));
  result = rest.Text();
}

void TSyspzxxImpl::DisableFunctions(const std::string& codes) {
  if (codes.empty()) return;
  // The list changes before the host is told, so a host that asks IsFunctionEnabled during the
  // notification gets the new state.
  switchedOff_.AddAll(SplitCodes(codes));
  NotifyHost(codes, 0);
}

void TSyspzxxImpl::EnableFunctions(const std::string& codes) {
  if (codes.empty()) return;
  for (const std::string& code : SplitCodes(codes)) switchedOff_.Remove(code);
  // The host gets the codes as passed, whether or not the server lists them; EnableServerFunctions
  // tells it only of those the server has.
  NotifyHost(codes, 1);
}

void TSyspzxxImpl::EnableServerFunctions(const std::string& codes) {
  if (codes.empty()) return;
  std::vector<std::string> served;
  for (const std::string& code : SplitCodes(codes)) {
    // Every code given leaves switchedOff_, but only served ones are reported. With "A,B" and only
    // A in serverFunctions_, both are removed and the host gets "A".
    switchedOff_.Remove(code);
    if (serverFunctions_.Contains(code)) served.push_back(code);
  }
  NotifyHost(JoinCodes(served), 1);
}

void TSyspzxxImpl::DisableAllFunctions() {
  // Clearing first makes the list equal to the menu file's codes, whatever was switched off
  // before.
  switchedOff_.Clear();
  switchedOff_.AddAll(allCodes_.Codes());
  NotifyHost(switchedOff_.Text(), 0);
}

bool TSyspzxxImpl::IsYbgrzhpzb(const std::string& djxh, const std::string& nsrsbh, const std::string& swjgDm,
                               common::ICode_Name_Items* agencies) {
  for (int32_t i = 0; i < ybgrzh_->GetCount(); ++i) {
    rtl::ComPtr<common::IYbgrzhpzbItem> item = ybgrzh_->GetYbgrzhpzbItem(i);
    if (item->GetDjxh() != djxh || item->GetNsrsbh() != nsrsbh || item->GetSwjgDm() != swjgDm) continue;
    // An entry whose agency is not among those given does not end the search, since a later entry
    // with the same three keys may have another agency. With agencies null the answer is false.
    if (agencies != nullptr && agencies->FindByCode(item->GetSbjbjgDm()) != nullptr) return true;
  }
  return false;
}

std::string TSyspzxxImpl::SystemParameter(const std::string& name) const {
  auto found = systemParameters_.find(name);
  return found == systemParameters_.end() ? std::string() : found->second;
}

void TSyspzxxImpl::GetXtcs(const std::string& name, const std::string& defaultValue, std::string& value) {
  value = SystemParameter(name);
  // The text "null" counts as not set: with a default of "30", a stored "null", an empty text and
  // a missing parameter all give "30".
  if (value == "null") value.clear();
  if (value.empty()) value = defaultValue;
}

void TSyspzxxImpl::GetCxkxtcs(const std::string& csdm, std::string& csnr) {
  csnr.clear();
  for (int32_t i = 0; i < queryParameters_->GetCount(); ++i) {
    rtl::ComPtr<common::ICxkxtcsItem> item = queryParameters_->GetCxkxtcsItem(i);
    // The first item with this code wins, whatever its office; GetSwjgCxkxtcs is the lookup that
    // also compares the office.
    if (item->GetCsdm() == csdm) {
      csnr = item->GetCsnr();
      return;
    }
  }
}

void TSyspzxxImpl::GetSwjgCxkxtcs(const std::string& swjg_dm, const std::string& csdm, std::string& csnr) {
  csnr.clear();
  for (int32_t i = 0; i < queryParameters_->GetCount(); ++i) {
    rtl::ComPtr<common::ICxkxtcsItem> item = queryParameters_->GetCxkxtcsItem(i);
    if (item->GetCsdm() == csdm && item->GetSwjg_dm() == swjg_dm) {
      csnr = item->GetCsnr();
      return;
    }
  }
}

void TSyspzxxImpl::FindJsxtcs(const std::string& swjg_dm, const std::string& csmc,
                              rtl::ComPtr<common::IJsxtcsItem>& item) {
  item = parameters_->FindJsxtcs(swjg_dm, csmc);
}

std::optional<std::string> TSyspzxxImpl::PairValue(const std::unordered_map<std::string, std::string>& pairs,
                                                   const std::string& code) {
  // Both pair maps are keyed by folded code, so the lookup must fold too. An empty value is still
  // a pair and differs from nullopt, which means the function has none.
  auto found = pairs.find(CodeList::Fold(code));
  if (found == pairs.end()) return std::nullopt;
  return found->second;
}

void TSyspzxxImpl::FilterFunctionsByJfrlx() {
  CodeList companyKinds;
  companyKinds.AddAll(SplitCodes(common::GetIKjywrInfo()->GetJfrlx()));
  std::vector<std::string> collected;
  // Runs over a copy of the enabled codes and switches off after the loop, so the host gets one
  // notification. For a company with kinds "1,2" a function with "3,4" is collected and one with
  // "2,3" stays. A function without a pair stays as well.
  for (const std::string& code : EnabledFunctions()) {
    const std::optional<std::string> kinds = PairValue(payerKinds_, code);
    if (!kinds) continue;
    const std::vector<std::string> served = SplitCodes(*kinds);
    if (std::none_of(served.begin(), served.end(), [&](const std::string& kind) { return companyKinds.Contains(kind); })) {
      collected.push_back(code);
    }
  }
  if (!collected.empty()) DisableFunctions(JoinCodes(collected));
}

void TSyspzxxImpl::FilterFunctionsBySwjg(const nlohmann::json& offices) {
  // Anything but an array counts as no offices, and then every enabled function that is tied to
  // particular offices is switched off.
  const nlohmann::json kinds = offices.is_array() ? offices : nlohmann::json::array();
  std::vector<std::string> collected;
  for (const std::string& code : EnabledFunctions()) {
    const std::optional<std::string> functionOffices = PairValue(taxOffices_, code);
    const std::optional<std::string> functionKinds = PairValue(payerKinds_, code);
    if (!functionOffices || !functionKinds || ServesEveryOffice(*functionOffices)) continue;
    CodeList served;
    served.AddAll(SplitCodes(*functionOffices));
    bool allowed = false;
    // One element is enough to keep the function: its jfrlx must occur in the function's kinds and
    // one of its offices must be served. For a function with kinds "1,2" and offices "110,120",
    // jfrlx "2" with office "120" keeps it, while "130" alone does not.
    for (const nlohmann::json& kind : kinds) {
      const std::string jfrlx = rtl::JsonMemberText(kind, "jfrlx");
      if (jfrlx.empty() || functionKinds->find(jfrlx) == std::string::npos) continue;
      auto codes = kind.find("swjgDmLb");
      if (codes == kind.end()) continue;
      const std::vector<std::string> companyOffices = StringsOf(*codes);
      if (std::any_of(companyOffices.begin(), companyOffices.end(), [&](const std::string& office) { return served.Contains(office); })) {
        allowed = true;
        break;
      }
    }
    if (!allowed) collected.push_back(code);
  }
  if (!collected.empty()) DisableFunctions(JoinCodes(collected));
}

bool TSyspzxxImpl::IsFunctionInSwjg(const std::string& code, const nlohmann::json& offices) {
  const std::optional<std::string> functionOffices = PairValue(taxOffices_, code);
  // A function without a pair is refused here, whereas FilterFunctionsBySwjg leaves such a
  // function as it is. The offices here are a plain array of codes, not elements with "swjgDmLb".
  if (!functionOffices) return false;
  if (ServesEveryOffice(*functionOffices)) return true;
  CodeList served;
  served.AddAll(SplitCodes(*functionOffices));
  const std::vector<std::string> given = StringsOf(offices);
  return std::any_of(given.begin(), given.end(), [&](const std::string& office) { return served.Contains(office); });
}

}  // namespace carravel
