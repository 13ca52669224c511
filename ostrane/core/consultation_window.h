#pragma once
// The client's consultation window, owned by the set-up feature and opened by the company manager's views:
// declared here so that neither includes the other; the plug-in's root binds it to the window.

#include <string>

namespace ostrane {

// The consultation of the company in the edition (employer when employerEdition), as the window's
// "navigationId", unit name, unit id, position and version (channel) values.
void OpenClientConsultation(bool employerEdition, const std::string& kind, const std::string& companyName,
                            const std::string& nsrsbh, const std::string& title, const std::string& channel);
// Closes the consultation window when it is open.
void CloseClientConsultation();

}  // namespace ostrane
