#pragma once
// --consult NAVID: the base-views plug-in's ShowZxzxWeb for the current company, as the business views
// call it: the employer edition, the company's name, its registration serial number in area "51" and its
// taxpayer id elsewhere, and the caption of the current navigation entry ("在线咨询" here).

#include <string>

#include "host/host_application.h"

namespace vcl {
class TCustomForm;
}

namespace m7host {

// False with the reason when no loaded plug-in exports ShowZxzxWeb, or when the consultation refused to open
// (the message boxes it showed).
bool CallConsultation(host::HostApplication& application, const std::string& navigationId, std::string& why);
// The consultation window when one is showing; null otherwise.
vcl::TCustomForm* ShownConsultationWindow();

}  // namespace m7host
