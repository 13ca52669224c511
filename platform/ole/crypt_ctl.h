#pragma once
// The crypt control of the tax-control device, installed under "Cryp_Ctl.CryptCtl" when this library
// loads: OpenDevice (password), GetCertInfo (71: the certificate's taxpayer id into strResult),
// CloseDevice, and the properties ErrCode (0 success), ErrMsg and strResult. It answers from the device
// plugged into this machine, which tests (and the demo) describe with SetCryptDevice.

#include <string>
#include <vector>

namespace ole {

inline constexpr char kCryptCtlProgId[] = "Cryp_Ctl.CryptCtl";
// GetCertInfo's kind for the taxpayer id held in the certificate.
inline constexpr int kCertInfoTaxpayerId = 71;

struct CryptDevice {
  bool inserted = false;
  std::string password;    // the device's user password
  std::string taxpayerId;  // held in its certificate
};

// One device per process; none inserted at first.
CryptDevice GetCryptDevice();
void SetCryptDevice(const CryptDevice& device);

// The members called on controls since the last clear, in order ("OpenDevice", "GetCertInfo(71)",
// "CloseDevice"); passwords are never kept.
std::vector<std::string> CryptCtlCalls();
void ClearCryptCtlCalls();

// Puts the control's class back, or removes it, as installing or removing its driver does.
void InstallCryptCtl();
void UninstallCryptCtl();

}  // namespace ole
