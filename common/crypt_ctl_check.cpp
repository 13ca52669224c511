/*
 * Checks a password and a taxpayer id against the certificate device through a late-bound control.
 * VerifyByCryptCtl creates the control, lets CheckDevice open the device and compare the ids, then
 * closes the device and returns the verdict. Failures arrive either as exceptions or as the
 * control's ErrCode, and both end as false with a message.
 */
#include "common/crypt_ctl_check.h"

#include "ole/crypt_ctl.h"
#include "ole/ole_registry.h"
#include "rtl/format.h"
#include "rtl/strings.h"

namespace common {

namespace {

// Read right after each Invoke, since the calls' own results are not looked at.
bool Failed(ole::OleObject& control) { return ole::ToInt(control.GetProperty("ErrCode")) != 0; }

std::string ErrMsg(ole::OleObject& control) { return ole::ToText(control.GetProperty("ErrMsg")); }

// The rest of the check on an open control; the device is closed by the caller.
bool CheckDevice(ole::OleObject& control, const std::string& password, const std::string& nsrsbh,
                 std::string& message) {
  control.Invoke("OpenDevice", {password});
  if (Failed(control)) {
    // Only this phrase is reworded; any other error text reaches the user as the control gave it.
    message = rtl::StringReplace(ErrMsg(control), "打开加密设备时验证用户口令", "密码错误，请输入正确的密码",
                                 rtl::ReplaceAll);
    return false;
  }
  control.Invoke("GetCertInfo", {int32_t{ole::kCertInfoTaxpayerId}});
  if (Failed(control)) {
    message = ErrMsg(control);
    return false;
  }
  // The id requested by GetCertInfo is left in strResult, so it is read only after that call has
  // succeeded.
  const std::string held = ole::ToText(control.GetProperty("strResult"));
  if (held != nsrsbh) {
    message = rtl::Format("当前系统企业税号[%s]和当前CA内的税号[%s]不一致，请插入正确的CA。", {nsrsbh, held});
    return false;
  }
  return true;
}

}  // namespace

bool VerifyByCryptCtl(const std::string& password, const std::string& nsrsbh, std::string& message) {
  ole::OleObjectPtr control;
  try {
    control = ole::CreateOleObject(ole::kCryptCtlProgId);
  } catch (const std::exception&) {
    message = "驱动识别错误，请先安装证书驱动。";
    return false;
  }
  if (control == nullptr) {
    message = "驱动无法识别，请先安装证书驱动。";
    return false;
  }
  try {
    const bool passed = CheckDevice(*control, password, nsrsbh, message);
    // Reached after a refusal as well, because CheckDevice reports one by returning false.
    control->Invoke("CloseDevice", {});
    return passed;
  } catch (const std::exception&) {
    message = "增值税发票系统升级版证书调用失败。";
    return false;
  }
}

}  // namespace common
