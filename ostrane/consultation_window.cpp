/*
 * Passes both calls on unchanged to the zxzx functions, so that callers need only the core header
 * and not that of the set-up feature.
 */
#include "ostrane/core/consultation_window.h"

#include "ostrane/appsetup/zxzx_web.h"

namespace ostrane {

void OpenClientConsultation(bool employerEdition, const std::string& kind, const std::string& companyName,
                            const std::string& nsrsbh, const std::string& title, const std::string& channel) {
  zxzx::OpenOnlineConsultation(employerEdition, kind, companyName, nsrsbh, title, channel);
}

void CloseClientConsultation() { zxzx::CloseZxzxWeb(); }

}  // namespace ostrane
