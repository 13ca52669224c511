// The company registrations of a taxpayer id (task "0041"), refreshing a stored company from them, the
// association confirmation ("0027", cached in the settings file) and the registration serial numbers
// by tax office ("0201").
#include <exception>
#include <map>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/gateway_request.h"
#include "carravel/system/kjywr_call.h"
#include "carravel/system/kjywr_service.h"
#include "carravel/system/kjywr_tables.h"
#include "carravel/system/server_fault_texts.h"
#include "common/jexportal_react.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kNoRegistration[] =
    "[620001]未查询到社保缴费登记信息，失败原因：输入的纳税人识别号不正确，请核对后重新输入；或单位未关联登记，请至税务大厅关联登记。";

bool ServerFunction(const char* code) { return common::GetISyspzxxIntf()->IsServerFunction(code); }

// Whether the registration of payer kind k belongs to this edition's list.
bool KindTaken(const std::string& k, bool restrict) {
  // In the employer edition without restrict, the kinds "3", "4" and "C" are all taken; with it,
  // "4" and "C" each need their server function. In the other editions restrict changes nothing:
  // "5" is taken, and "8" only with its function.
  if (IsEmployerEdition()) {
    return k == "3" || (k == "4" && ServerFunction("NONFUNCTION008")) || (k == "C" && ServerFunction("NONFUNCTION009")) ||
           (!restrict && (k == "4" || k == "C"));
  }
  return k == "5" || (k == "8" && ServerFunction("NONFUNCTION017"));
}

common::TKjywrEntity EntityOfRegistration(const nlohmann::json& jcxx, const nlohmann::json& kzxx,
                                          const std::string& areaCode) {
  auto text = [&](const char* name) { return rtl::JsonMemberText(jcxx, name); };
  common::TKjywrEntity entity;
  entity.DJXH = text("djxh");
  const std::string shxyDm = text("shxyDm");
  // The shxyDm wins whenever it is filled: "A" with the nsrsbh "B" gives "A", and an empty one
  // gives "B".
  entity.KJYWRBM = !shxyDm.empty() && shxyDm != text("nsrsbh") ? shxyDm : text("nsrsbh");
  entity.KJYWRMC = text("nsrMc");
  entity.ZGSWJG = text("zgswjDm");
  entity.ZGSWJGMC = text("zgswjgName");
  entity.ZGSWSKFJDM = text("zgswskfjDm");
  entity.ZGSWSKFJMC = text("zgswskfjName");
  entity.LXDZ = text("zcdz");
  entity.YZBM = text("scjydyzbm");
  entity.CWFZR = text("cwfzrxm");
  entity.FRDB = text("fddbrxm");
  entity.HYDM = text("hyDm");
  entity.HYMC = text("hyName");
  entity.DJZCLX = text("djzclxDm");
  entity.DJZCLXMC = text("djzclxName");
  entity.DJRQ = text("djrq");
  entity.NSRZTDM = text("nsrztDm");
  entity.NSRZTMC = text("nsrztName");
  entity.KZZTDJLXDM = text("kzztdjlxDm");
  entity.KZZTDJLXMC = text("kzztdjlxName");
  entity.FDDBRYDDH = text("fddbryddh");
  entity.CWFZRYDDH = text("cwfzryddh");
  entity.JFRLX = text("jfrlx");
  // The only field taken from "kzxx"; the others come from "jcxx" or, for the area, from the
  // caller.
  entity.GLQR = rtl::JsonMemberText(kzxx, "glqr");
  entity.XZQHDM = areaCode;
  return entity;
}

// A missing or wrongly typed member reads as an empty object, so callers need no checks of their
// own. The result is a reference, either to the static object or into the element, and must not
// outlive the parsed reply.
const nlohmann::json& MemberObject(const nlohmann::json& element, const char* name) {
  static const nlohmann::json none = nlohmann::json::object();
  if (!element.is_object()) return none;
  auto found = element.find(name);
  return found != element.end() && found->is_object() ? *found : none;
}

// One entity per djxh; a djxh seen again adds its payer kind to the entity's JFRLX.
void MergeRegistrations(const nlohmann::json& elements, bool restrict, common::TKjywrEntityList& list) {
  if (!elements.is_array()) return;
  const std::string areaCode = CurrentAreaCode();
  // Holds positions rather than pointers, because the list grows while it is being filled. Only
  // entities added in this run are known here, so the list should arrive empty, as it does from
  // queryDataV2.
  std::map<std::string, size_t> seen;
  for (const nlohmann::json& element : elements) {
    const nlohmann::json& jcxx = MemberObject(element, "jcxx");
    const std::string k = rtl::JsonMemberText(jcxx, "jfrlx");
    // Filtered before merging, so that a kind not taken neither creates an entity nor appears in a
    // JFRLX.
    if (!KindTaken(k, restrict)) continue;
    const std::string djxh = rtl::JsonMemberText(jcxx, "djxh");
    auto found = seen.find(djxh);
    if (found == seen.end()) {
      // The size before the insertion is the position the new entity is about to get.
      seen.emplace(djxh, list.size());
      list.push_back(EntityOfRegistration(jcxx, MemberObject(element, "kzxx"), areaCode));
    } else if (list[found->second].JFRLX.find(k) == std::string::npos) {
      // A company registered as "3" and then as "4" ends with "3,4"; a second "3" adds nothing.
      // The other fields stay those of the first registration.
      list[found->second].JFRLX += "," + k;
    }
  }
}

// The first entity of the djxh (letter case ignored); null when none.
common::TKjywrEntity* CompanyWithDjxh(common::TKjywrEntityList& list, const std::string& djxh) {
  // The pointer leads into the list itself, so changes through it alter the entity there, and it
  // holds only while the list is neither destroyed nor resized.
  for (common::TKjywrEntity& entity : list) {
    if (rtl::SameText(entity.DJXH, djxh)) return &entity;
  }
  return nullptr;
}

}  // namespace

// Success with an empty list is possible, when the reply has no registration of a kind that is
// taken; callers have to check for that themselves.
bool TKjywrServiceImpl::queryDataV2(const std::string& djxh, const std::string& nsrsbh,
                                    common::TKjywrEntityList& list, std::string& error, bool restrict) {
  KjywrTraced traced("queryDataV2");
  list.clear();
  error.clear();
  try {
    // This body is laid out member by member: "yblsh", "djxh", "nsrsbh".
    KjywrCall call = CompanyKjywrCall("0041", {{"djxh", djxh}, {"nsrsbh", nsrsbh}}, djxh, nsrsbh);
    call.inOrder = BodyBlanks::None;
    KjywrPost post = PostKjywrCall(std::move(call));
    if (!post.AnsweredLater()) {
      // The code is searched for anywhere in the transport error, and a hit replaces the whole
      // text with the longer explanation.
      error = post.transportError.find("620001") != std::string::npos ? kNoRegistration : post.transportError;
      return false;
    }
    MergeRegistrations(rtl::ParseJson(post.request->GetReplyData()), restrict, list);
    return true;
  } catch (const std::exception& e) {
    // An exception during the merge may leave some entities behind; a failed query must not hand
    // out part of a result.
    list.clear();
    error = kSystemFault;
    LogKjywrFault("queryDataV2", e);
  }
  return false;
}

bool TKjywrServiceImpl::syncCompanyInfo(const std::string& djxh, const std::string& nsrsbh, std::string& error) {
  common::TKjywrEntityList found;
  if (!queryDataV2(djxh, nsrsbh, found, error, true)) return false;
  if (found.empty()) {
    error = "未获取到企业信息。";
    return false;
  }
  common::TKjywrEntity* entity = CompanyWithDjxh(found, djxh);
  if (entity == nullptr) return false;
  common::TKjywrEntityList stored;
  std::string ignored;
  // The registration reply does not fill BZ, so the stored value is carried over; otherwise saving
  // the fresh entity would replace it with an empty one.
  if (getData(stored, ignored, djxh, "", "") && !stored.empty()) entity->BZ = stored.front().BZ;
  const bool result = addOrUpdateData(*entity, error);
  common::TJexportalReact::AddHostCompany(entity->KJYWRBM, entity->KJYWRMC);
  return result;
}

bool TKjywrServiceImpl::commitGlgx(const std::string& djxh, const std::string& nsrsbh, std::string& error) {
  error.clear();
  try {
    KjywrCall call = CompanyKjywrCall("0027", {{"djxh", djxh}}, djxh, nsrsbh);
    // No serial number goes into the body or onto the request, so the outcome is read through
    // Answered and ReplySucceeded instead of AnsweredLater.
    call.serialInBody = SerialInBody::None;
    call.serialOnRequest = false;
    call.inOrder = BodyBlanks::AfterColon;
    KjywrPost post = PostKjywrCall(std::move(call));
    if (!post.Answered()) {
      error = post.transportError;
      return false;
    }
    if (ReplySucceeded(*post.request)) return true;
    error = GatewayErrorText(*post.request);
  } catch (const std::exception& e) {
    error = kSystemFault;
    LogKjywrFault("commitGlgx", e);
  }
  return false;
}

// Confirmed at once for "M8", else from the settings file, and only then through the
// registrations. The return value says whether the state could be determined, and confirmed holds
// the state.
bool TKjywrServiceImpl::IsConfirmGlgx(const std::string& djxh, const std::string& nsrsbh, const std::string& section,
                                      bool& confirmed, std::string& error) {
  confirmed = false;
  try {
    const std::string appCode = CurrentAppCode();
    if (appCode == "M8") {
      confirmed = true;
      return true;
    }
    std::string settings, cached;
    common::GetIPlatformManager()->GetSettingsFile(appCode, settings);
    common::GetIBaseFuncs()->ReadSetting(settings, section, djxh, "", cached);
    // Only a cached "1" is final. Any other value is asked for again, so a confirmation made later
    // is noticed.
    if (cached == "1") {
      confirmed = true;
      return true;
    }
    common::TKjywrEntityList found;
    {
      // The inner scope takes the hint away as soon as the query is over, also when it fails.
      common::TWaitHint hint("请稍候");
      if (!queryDataV2(djxh, nsrsbh, found, error, true)) return false;
    }
    const common::TKjywrEntity* entity = CompanyWithDjxh(found, djxh);
    if (entity == nullptr) {
      error = "获取关联关系失败";
      return false;
    }
    confirmed = entity->GLQR == "1";
    // Stored under the djxh in the caller's section whatever the value is; only "1" spares the
    // next query.
    common::GetIBaseFuncs()->WriteSetting(settings, section, djxh, entity->GLQR);
    return true;
  } catch (const std::exception& e) {
    common::LogError(std::string("[TKjywrServiceImpl.IsConfirmGlgx]") + e.what());
  }
  return false;
}

bool TKjywrServiceImpl::synCxSbdjxh(const std::string& djxh, const nlohmann::json& offices, nlohmann::json& reply,
                                    std::string& error, host::IProgressView* progress, int32_t step) {
  KjywrTraced traced("synCxSbdjxh");
  error.clear();
  try {
    KjywrPost post = PostKjywrCall(KjywrCall{
        .taskId = "0201",
        .body = {{"djxh", djxh}, {"swjgDmList", rtl::ParseJson<nlohmann::ordered_json>(offices.dump())}},
        .progress = progress,
        .step = step});
    if (!post.AnsweredLater()) {
      error = post.transportError;
      return false;
    }
    // Assigned only after the parse has succeeded, so a failure leaves the caller's reply as it
    // was.
    reply = rtl::ParseJson(post.request->GetReplyData());
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    LogKjywrFault("synCxSbdjxh", e);
  }
  return false;
}

}  // namespace carravel
