#include "common/bsfwzx_util.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "common/intf/share_data_intf.h"
#include "common/log.h"
#include "common/platform_params.h"
#include "common/service_accessors.h"
#include "host/tarvex/tarvex.h"
#include "rtl/strings.h"

namespace common {

namespace {

constexpr char kSocialInsuranceCode[] = "22500100010000";
constexpr char kCollectionCode[] = "22600100010000";

struct Company {
  std::string name;
  std::string nsrsbh;
};

// The current company, else the first of the company list; none when that is empty.
bool FindCompany(Company& company) {
  auto current = GetIKjywrInfo();
  if (!current->GetKjywrbm().empty()) {
    company = {current->GetKjywrmc(), current->GetKjywrbm()};
    return true;
  }
  TKjywrEntityList companies;
  std::string error;
  GetIKjywrService()->getData(companies, error, "", "", "");
  if (companies.empty()) return false;
  company = {companies.front().KJYWRMC, companies.front().KJYWRBM};
  return true;
}

std::string Encoded(const std::string& text) {
  std::string encoded;
  GetIBaseFuncs()->EncodeParamText(text, encoded);
  return encoded;
}

// The members in the order the program reads them, not sorted.
nlohmann::ordered_json Notice(const std::string& appCode, const std::string& channel, const std::string& caption,
                              const std::string& softwareCode) {
  auto platform = GetIPlatformManager();
  std::string version;
  platform->GetProductVersion(appCode, version);
  std::string area;
  platform->GetAreaCode(area);
  if (area.size() == 2) area += "00";
  nlohmann::ordered_json notice;
  notice["openMode"] = !platform->IsOfflineMode() && !platform->IsHallEdition() ? "1" : "0";
  notice["cpVer"] = version;
  notice["module"] = Encoded(channel);
  notice["position"] = Encoded(caption);
  notice["areaCode"] = area;
  Company company;
  if (FindCompany(company)) {
    notice["qymc"] = Encoded(company.name);
    notice["nsrsbh"] = company.nsrsbh;
  }
  notice["rjdm"] = softwareCode;
  notice["channel"] = "34";
  return notice;
}

void Publish(const std::string& text) {
  rtl::ComPtr<IShareDataInf> share;
  GetIKjywrService()->GetNavShareData(share);
  if (share == nullptr) return;
  share->SetValue("Nav", text);
  share->Save(true);
}

}  // namespace

bool TBsfwzxUtil::IsEnabled() {
  std::string value;
  GetISyspzxxIntf()->GetXtcs("ENABLE_BSFWZX", "", value);
  return value == "Y";
}

void TBsfwzxUtil::SyncChannel(std::string& lastKey, const std::string& softwareCode) {
  try {
    if (!IsEnabled()) return;
    // The host's main-frame data, the parameter list the company-account service hands out unchanged.
    const auto* params = static_cast<const TPlatformParams*>(GetMainFrameDataVO());
    std::string channel;
    std::string caption;
    GetPlatformParamValue(params, "CurChannelName", "", channel);
    GetPlatformParamValue(params, "CurNavCaption", "", caption);
    std::string appCode;
    GetIPlatformManager()->GetAppCode(appCode);
    const bool m7 = rtl::SameText(appCode, "M7");
    std::string code = softwareCode;
    if (code.empty()) {
      code = m7 ? kSocialInsuranceCode : kCollectionCode;
    } else if (channel.empty()) {
      channel = code == kSocialInsuranceCode ? "社保" : "代收";
    }
    if (channel.empty()) channel = m7 ? "社保" : "代收";

    const std::string key = channel + caption;
    if (key == lastKey) return;
    lastKey = key;
    nlohmann::ordered_json notice = Notice(appCode, channel, caption, code);
    Publish(notice.dump(-1, ' ', false));
    // The company's name and taxpayer id (a person's id for a sole trader) stay out of the log.
    notice.erase("qymc");
    notice.erase("nsrsbh");
    LogInfo("请求办税服务中心参数：" + notice.dump(-1, ' ', false));
  } catch (const std::exception&) {
    // the notice is a courtesy to the other program: nothing of it may stop the view
  }
}

}  // namespace common
