#pragma once
// The IA check: the tax-control device's crypt control ("Cryp_Ctl.CryptCtl", late-bound) opens the
// device with the password and tells the taxpayer id of its certificate, which must be the company's.

#include <string>

namespace common {

// True when the device opens and its certificate holds nsrsbh; otherwise message says why.
bool VerifyByCryptCtl(const std::string& password, const std::string& nsrsbh, std::string& message);

}  // namespace common
