// Late binding by program id, and the crypt control answering from the device of this machine.

#include "ole/crypt_ctl.h"

#include <gtest/gtest.h>

#include "ole/ole_error.h"
#include "ole/ole_registry.h"

namespace ole {
namespace {

OleValue Call(OleObject& control, const std::string& method, std::vector<OleValue> args = {}) {
  return control.Invoke(method, args);
}

struct Outcome {
  int32_t errCode;
  std::string errMsg;
};

Outcome Read(OleObject& control) {
  return {ToInt(control.GetProperty("ErrCode")), ToText(control.GetProperty("ErrMsg"))};
}

// The device, the class registration and the call list belong to the process, not to a test. The
// list is therefore cleared before each test, and afterwards the device is taken out and the class
// put back, since one test uninstalls it.
class CryptCtlTest : public ::testing::Test {
protected:
  CryptCtlTest() { ClearCryptCtlCalls(); }
  ~CryptCtlTest() override {
    SetCryptDevice({});
    InstallCryptCtl();
  }
};

TEST_F(CryptCtlTest, ClassesAreFoundByProgramIdInAnyCase) {
  EXPECT_TRUE(IsProgIdRegistered("cryp_ctl.cryptctl"));
  EXPECT_NE(CreateOleObject("CRYP_CTL.CRYPTCTL"), nullptr);
  EXPECT_THROW(CreateOleObject("No.Such.Class"), EOleError);
  UninstallCryptCtl();
  EXPECT_THROW(CreateOleObject(kCryptCtlProgId), EOleError);
  // An installed class whose factory gives null is not the same as an unknown id: creation returns
  // null instead of raising.
  RegisterProgId("Null.Server", [] { return OleObjectPtr(); });
  EXPECT_EQ(CreateOleObject("null.server"), nullptr);
  UnregisterProgId("Null.Server");
}

TEST_F(CryptCtlTest, TheDeviceOpensWithItsPasswordAndTellsTheCertificatesTaxpayer) {
  OleObjectPtr control = CreateOleObject(kCryptCtlProgId);
  Call(*control, "OpenDevice", {std::string("88888888")});
  EXPECT_EQ(Read(*control).errMsg, "未找到加密设备，请插入税控设备");
  EXPECT_NE(Read(*control).errCode, 0);

  SetCryptDevice({true, "88888888", "91440300MA5FXK7Q2B"});
  // A device is present now, but the earlier OpenDevice failed, so the control still counts as
  // closed.
  Call(*control, "GetCertInfo", {71});
  EXPECT_EQ(Read(*control).errMsg, "加密设备未打开");
  Call(*control, "OpenDevice", {std::string("12345678")});
  EXPECT_EQ(Read(*control).errMsg, "打开加密设备时验证用户口令");
  Call(*control, "opendevice", {std::string("88888888")});
  EXPECT_EQ(Read(*control).errCode, 0);
  Call(*control, "GetCertInfo", {12});
  EXPECT_NE(Read(*control).errCode, 0);
  // The kind may come as text; it is converted to the integer 71 and logged in the same form as
  // the integer call.
  Call(*control, "GetCertInfo", {std::string("71")});
  EXPECT_EQ(Read(*control).errCode, 0);
  EXPECT_EQ(ToText(control->GetProperty("strResult")), "91440300MA5FXK7Q2B");
  Call(*control, "CloseDevice");
  Call(*control, "GetCertInfo", {71});
  EXPECT_NE(Read(*control).errCode, 0);

  // Refused calls are in the list too, and "opendevice" appears under the member's own spelling.
  EXPECT_EQ(CryptCtlCalls(), (std::vector<std::string>{"OpenDevice", "GetCertInfo(71)", "OpenDevice", "OpenDevice",
                                                       "GetCertInfo(12)", "GetCertInfo(71)", "CloseDevice",
                                                       "GetCertInfo(71)"}));
  // Misuse of the binding, such as an unknown member or a missing argument, raises EOleError,
  // whereas device failures above are reported through ErrCode.
  EXPECT_THROW(Call(*control, "Format"), EOleError);
  EXPECT_THROW(Call(*control, "OpenDevice"), EOleError);
  EXPECT_THROW(control->GetProperty("Serial"), EOleError);
}

}  // namespace
}  // namespace ole
