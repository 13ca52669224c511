#include "ostrane/company/merge/online_consultation.h"

#include "common/host_window.h"
#include "common/log.h"
#include "ostrane/bootstrap/ostrane_accessors.h"

namespace ostrane {

namespace {

constexpr char kNotOpen[] = "暂未开通在线咨询！";

void NotOpenYet(const ConsultationRequest&) {
  common::LogError("[Zxzx] the online consultation needs the embedded browser, which this client lacks");
  GetIUIService()->ShowInfo(kNotOpen, 0);
}

ConsultationOpener& Opener() {
  static ConsultationOpener opener;
  return opener;
}

}  // namespace

bool ConsultationOffered(const std::string& address, const std::string& areaCode) {
  return !address.empty() && areaCode != "51";
}

void SetConsultationOpener(ConsultationOpener opener) { Opener() = std::move(opener); }

void OpenOnlineConsultation(const ConsultationRequest& request) {
  if (Opener()) {
    Opener()(request);
  } else {
    NotOpenYet(request);
  }
}

void ShowZxzxWeb(bool employerEdition, const std::string& kind, const std::string& companyName,
                 const std::string& nsrsbh, const std::string& title) {
  std::string channel;
  GetIPlatformManager()->GetChannelValue(common::GetSubAppCodeOfModule(), channel);
  OpenOnlineConsultation(ConsultationRequest{employerEdition, kind, companyName, nsrsbh, title, channel});
}

void CloseZxzxWeb() {}  // no consultation window can be open yet

}  // namespace ostrane
