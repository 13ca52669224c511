/*
 * Implements an OLE object for a cryptographic device whose presence, password and taxpayer id
 * come from a CryptDevice held in memory and set by SetCryptDevice. A caller opens the device,
 * asks for certificate information and then reads the outcome from the ErrCode, ErrMsg and
 * strResult properties. Device failures are reported through those properties, while unknown names
 * and wrong argument counts throw. The device and the call log are shared by all objects under one
 * mutex; the open flag and the last result belong to each object.
 */
#include "ole/crypt_ctl.h"

#include <memory>
#include <mutex>

#include "ole/ole_error.h"
#include "ole/ole_object.h"
#include "ole/ole_registry.h"
#include "rtl/strings.h"

namespace ole {

namespace {

// Values ErrCode takes after a failed call; success sets it to 0.
constexpr int32_t kNoDevice = 0x0A000001;
constexpr int32_t kWrongPassword = 0x0A00001A;
constexpr int32_t kNotOpen = 0x0A000002;
constexpr int32_t kUnknownInfo = 0x0A000003;

struct DeviceState {
  std::mutex mutex;
  CryptDevice device;
  std::vector<std::string> calls;
};

// Built on first use, so it does not depend on the order in which static objects are initialized.
DeviceState& State() {
  static DeviceState state;
  return state;
}

// The lock ends with this function. Holding it longer would deadlock, because OpenDevice and
// GetCertInfo lock the same non-recursive mutex through GetCryptDevice.
void RecordCall(const std::string& call) {
  std::lock_guard lock(State().mutex);
  State().calls.push_back(call);
}

class CryptCtl : public OleObject {
public:
  OleValue Invoke(const std::string& method, const std::vector<OleValue>& args) override {
    if (rtl::SameText(method, "OpenDevice")) {
      RequireArgs(args, 1);
      // Logged after the argument count is checked, so a miscounted call leaves no entry but one
      // the device refuses does. The password is kept out of the log.
      RecordCall("OpenDevice");
      OpenDevice(ToText(args[0]));
    } else if (rtl::SameText(method, "GetCertInfo")) {
      RequireArgs(args, 1);
      const int32_t kind = ToInt(args[0]);
      RecordCall("GetCertInfo(" + std::to_string(kind) + ")");
      GetCertInfo(kind);
    } else if (rtl::SameText(method, "CloseDevice")) {
      RequireArgs(args, 0);
      RecordCall("CloseDevice");
      open_ = false;
      Succeed();
    } else {
      throw EOleError("Unknown name: " + method);
    }
    // Methods return an empty value; the outcome is read from the properties.
    return {};
  }

  OleValue GetProperty(const std::string& name) override {
    if (rtl::SameText(name, "ErrCode")) return errCode_;
    if (rtl::SameText(name, "ErrMsg")) return errMsg_;
    if (rtl::SameText(name, "strResult")) return strResult_;
    throw EOleError("Unknown name: " + name);
  }

private:
  static void RequireArgs(const std::vector<OleValue>& args, size_t count) {
    if (args.size() != count) throw EOleError("Invalid number of parameters");
  }
  // Neither Succeed nor Fail touches strResult_, so after a failed GetCertInfo it still holds the
  // earlier result; ErrCode has to be checked first.
  void Succeed() {
    errCode_ = 0;
    errMsg_.clear();
  }
  void Fail(int32_t code, const std::string& message) {
    errCode_ = code;
    errMsg_ = message;
  }

  void OpenDevice(const std::string& password) {
    // Works on one copy, so the presence and password compared belong to the same setting.
    const CryptDevice device = GetCryptDevice();
    if (!device.inserted) return Fail(kNoDevice, "未找到加密设备，请插入税控设备");
    if (password != device.password) return Fail(kWrongPassword, "打开加密设备时验证用户口令");
    open_ = true;
    Succeed();
  }

  void GetCertInfo(int32_t kind) {
    if (!open_) return Fail(kNotOpen, "加密设备未打开");
    if (kind != kCertInfoTaxpayerId) return Fail(kUnknownInfo, "不支持的证书信息类型");
    // Fetched at each call, so a device set after OpenDevice already shows its own id here.
    strResult_ = GetCryptDevice().taxpayerId;
    Succeed();
  }

  bool open_ = false;
  int32_t errCode_ = 0;
  std::string errMsg_;
  std::string strResult_;
};

// Registers the object during static initialization, before main runs; the variable exists only to
// trigger that.
[[maybe_unused]] const bool installed = [] {
  InstallCryptCtl();
  return true;
}();

}  // namespace

CryptDevice GetCryptDevice() {
  std::lock_guard lock(State().mutex);
  return State().device;
}

void SetCryptDevice(const CryptDevice& device) {
  std::lock_guard lock(State().mutex);
  State().device = device;
}

// Returns a copy made under the lock, so the caller can go through it while further calls are
// logged.
std::vector<std::string> CryptCtlCalls() {
  std::lock_guard lock(State().mutex);
  return State().calls;
}

void ClearCryptCtlCalls() {
  std::lock_guard lock(State().mutex);
  State().calls.clear();
}

void InstallCryptCtl() {
  // The factory makes a new object each time it runs, which therefore starts closed and without an
  // error.
  RegisterProgId(kCryptCtlProgId, [] { return std::make_shared<CryptCtl>(); });
}

void UninstallCryptCtl() { UnregisterProgId(kCryptCtlProgId); }

}  // namespace ole
