/*
 * Opens the online consultation for a company, through a replaceable opener or, when none is set,
 * through the client's link. ShowZxzxWeb looks up the own channel value and then joins the same
 * path as OpenOnlineConsultation, so a replaced opener receives both kinds of request.
 * CloseZxzxWeb calls the client's link directly and does not involve the opener.
 */
#include "ostrane/company/merge/online_consultation.h"

#include "common/host_window.h"
#include "ostrane/core/feature_links.h"
#include "ostrane/core/ostrane_accessors.h"

namespace ostrane {

namespace {

// The client's consultation (its window or program), the channel value in place of the version.
void OpenInClient(const ConsultationRequest& request) {
  Links().openConsultation(request.employerEdition, request.kind, request.companyName, request.nsrsbh, request.title,
                           request.channel);
}

ConsultationOpener& Opener() {
  // Built on first use, so an opener can be set even during static initialisation.
  static ConsultationOpener opener;
  return opener;
}

}  // namespace

bool ConsultationOffered(const std::string& address, const std::string& areaCode) {
  return !address.empty() && areaCode != "51";
}

void SetConsultationOpener(ConsultationOpener opener) { Opener() = std::move(opener); }

void OpenOnlineConsultation(const ConsultationRequest& request) {
  // An empty std::function tests false, and calling it would throw.
  if (Opener()) {
    Opener()(request);
  } else {
    OpenInClient(request);
  }
}

void ShowZxzxWeb(bool employerEdition, const std::string& kind, const std::string& companyName,
                 const std::string& nsrsbh, const std::string& title) {
  std::string channel;
  GetIPlatformManager()->GetChannelValue(common::GetSubAppCodeOfModule(), channel);
  OpenOnlineConsultation(ConsultationRequest{employerEdition, kind, companyName, nsrsbh, title, channel});
}

void CloseZxzxWeb() { Links().closeConsultation(); }

}  // namespace ostrane
