#pragma once
// The online consultation of an edition's company, opened from the merged manager through the client's
// consultation window (the plug-in's links, ostrane/core/feature_links.h); the opener is a seam that a test
// replaces.

#include <functional>
#include <string>

namespace ostrane {

struct ConsultationRequest {
  bool employerEdition = false;  // the target edition
  std::string kind;              // "dwZxzxNoLogin" or "dsZxzxNoLogin"
  std::string companyName;
  std::string nsrsbh;
  std::string title;
  std::string channel;
};

// The consultation is offered when its address is configured, except in area "51".
bool ConsultationOffered(const std::string& address, const std::string& areaCode);

using ConsultationOpener = std::function<void(const ConsultationRequest&)>;
// An empty function restores the default, the client's consultation.
void SetConsultationOpener(ConsultationOpener opener);

// For the other edition's company, with its channel value.
void OpenOnlineConsultation(const ConsultationRequest& request);
// For the own edition's company, with the own sub-application's channel value.
void ShowZxzxWeb(bool employerEdition, const std::string& kind, const std::string& companyName,
                 const std::string& nsrsbh, const std::string& title);
// Closes the consultation window when it is open.
void CloseZxzxWeb();

}  // namespace ostrane
