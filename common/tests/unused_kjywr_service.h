/*
 * Makes an unexpected call to the service fail loudly, with the operation named, where a made-up
 * default could let a test pass for the wrong reason. Each body hands its own name to Unused,
 * which builds the exception, and throws the result. A derived test class replaces just the bodies
 * it needs and inherits the throwing ones for the rest. There is no state, and no order of calls
 * to keep. The override on each operation makes the compiler reject a signature that no longer
 * matches the interface.
 */
#pragma once
// Test support: a company-account service whose every operation raises as not used by the test; tests
// derive from it and override the operations they use.

#include <string>

#include "common/intf/kjywr_service_intf.h"
#include "rtl/exception.h"
#include "rtl/interfaced_object.h"

namespace common::testing {

// Adds no data members, so a derived class has nothing to set up here and keeps whatever its own
// operations need to remember.
class UnusedKjywrService : public rtl::InterfacedObject<common::IKjywrService> {
public:
  // The throw comes before anything is written, so the caller's pointer keeps what it held; the
  // same goes for the output arguments of the operations below.
  void GetErrorInfo(rtl::ComPtr<IErrorInfo>& error) override { throw Unused("GetErrorInfo"); }
  // Failure reaches the caller as an exception, not as false with a text in error, so code that
  // merely tests the result cannot pass over it. No return is needed after the throw.
  bool getData(TKjywrEntityList& list, std::string& error, const std::string& djxh, const std::string& kjywrbm, const std::string& kjywrmc) override { throw Unused("getData"); }
  bool addOrUpdateData(TKjywrEntity& entity, std::string& error) override { throw Unused("addOrUpdateData"); }
  bool delData(const std::string& djxh, std::string& error) override { throw Unused("delData"); }
  bool existsData(const std::string& djxh) override { throw Unused("existsData"); }
  bool getDKDJData(TKjywrEntityList& list) override { throw Unused("getDKDJData"); }
  bool GetDKDPath(std::string& folder) override { throw Unused("GetDKDPath"); }
  // The flag comes after the output arguments here; an override has to keep that order.
  bool queryDataV2(const std::string& djxh, const std::string& nsrsbh, TKjywrEntityList& list, std::string& error, bool restrict) override { throw Unused("queryDataV2"); }
  bool syncCompanyInfo(const std::string& djxh, const std::string& nsrsbh, std::string& error) override { throw Unused("syncCompanyInfo"); }
  // The exception text holds the operation's name and none of the arguments, so the password is
  // not part of it. temporaryPassword is not set either: a caller that catches the exception must
  // not read it without having given it a value.
  bool loginSBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& password, bool& temporaryPassword, std::string& error) override { throw Unused("loginSBPwd"); }
  bool modifySBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& oldPassword, const std::string& newPassword, std::string& error) override { throw Unused("modifySBPwd"); }
  bool verifySBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& password, std::string& error) override { throw Unused("verifySBPwd"); }
  bool commitGlgx(const std::string& djxh, const std::string& nsrsbh, std::string& error) override { throw Unused("commitGlgx"); }
  bool loginByWtmm_JS(const std::string& djxh, const std::string& password, std::string& error) override { throw Unused("loginByWtmm_JS"); }
  bool checkDwbh(const std::string& djxh, const std::string& dwbh, std::string& error) override { throw Unused("checkDwbh"); }
  bool getDataJson(nlohmann::json& companies, std::string& error) override { throw Unused("getDataJson"); }
  void GetNavShareData(rtl::ComPtr<IShareDataInf>& data) override { throw Unused("GetNavShareData"); }
  // Raises instead of returning null, which calling code might take for a valid answer.
  void* GetMainFrameData() override { throw Unused("GetMainFrameData"); }
  bool loginCA(const std::string& djxh, const std::string& nsrsbh, std::string& error) override { throw Unused("loginCA"); }
  bool inWhiteList(const std::string& djxh, const std::string& nsrsbh, std::string& error) override { throw Unused("inWhiteList"); }
  // error comes before reply here, while synDwwglcbxxCx and others below put the JSON result
  // before error.
  bool GetCaptcha(const std::string& djxh, const std::string& lxdm, const std::string& nsrsbh, std::string& error, nlohmann::json& reply) override { throw Unused("GetCaptcha"); }
  bool CheckCaptcha(const std::string& smsId, const std::string& smsCode, const std::string& password, const std::string& djxh, const std::string& nsrsbh, std::string& error) override { throw Unused("CheckCaptcha"); }
  bool IsConfirmGlgx(const std::string& djxh, const std::string& nsrsbh, const std::string& section, bool& confirmed, std::string& error) override { throw Unused("IsConfirmGlgx"); }
  bool getServertime(double& dateTime) override { throw Unused("getServertime"); }
  bool GetSZCaptcha(const std::string& djxh, const std::string& sjhm, const std::string& nsrsbh, std::string& error, nlohmann::json& reply) override { throw Unused("GetSZCaptcha"); }
  // Same types in the same order as CheckCaptcha, with a third argument named ignored in place of
  // the password.
  bool CheckSZCaptcha(const std::string& smsId, const std::string& smsCode, const std::string& ignored, const std::string& djxh, const std::string& nsrsbh, std::string& error) override { throw Unused("CheckSZCaptcha"); }
  void QueryBsryxxList(const std::string& djxh, std::string& error, rtl::ComPtr<IBsryxxInf>& staff) override { throw Unused("QueryBsryxxList"); }
  // Eight constant strings in a row: two swapped in an override would still compile, so take the
  // order from here.
  bool SaveBsryxx(const std::string& czlx, const std::string& xm, const std::string& djxh, const std::string& sfzjlxDm, const std::string& sfzjhm, const std::string& gw, const std::string& bsryId, const std::string& sjhm, std::string& error) override { throw Unused("SaveBsryxx"); }
  bool SaveBsryxxLoginSwitch(const std::string& djxh, bool on) override { throw Unused("SaveBsryxxLoginSwitch"); }
  // Nothing links this to SaveBsryxxLoginSwitch. A test that saves the switch and reads it back
  // must override both and store the value itself.
  bool GetBsryxxLoginSwitch(const std::string& djxh) override { throw Unused("GetBsryxxLoginSwitch"); }
  bool getJsXjServertime(double& received, double& handled) override { throw Unused("getJsXjServertime"); }
  bool queryNsrxx(const std::string& nsrsbh, TKjywrEntityList& list, std::string& error) override { throw Unused("queryNsrxx"); }
  bool synDwwglcbxxCx(const std::string& djxh, const std::vector<std::string>& dwbhList, nlohmann::json& result, std::string& error) override { throw Unused("synDwwglcbxxCx"); }
  bool synDwgldjsqtj(const std::string& sqrmc, const std::string& sqrsjhm, const std::string& djxh, nlohmann::json& applications, nlohmann::json& result, std::string& error) override { throw Unused("synDwgldjsqtj"); }
  bool synDwgldjspjgCx(const std::vector<std::string>& sqdhList, nlohmann::json& result, std::string& error) override { throw Unused("synDwgldjspjgCx"); }
  // No number is returned, since a 0 would look like a real count.
  int32_t countGldjsq(const std::string& djxh) override { throw Unused("countGldjsq"); }
  void queryGldjsq(const std::string& djxh, const std::string& states, rtl::ComPtr<IDwjfwgldjDAORIntf>& applications) override { throw Unused("queryGldjsq"); }
  bool saveGldjsq(const TKjywrEntity& company, nlohmann::json& applications, std::string& error) override { throw Unused("saveGldjsq"); }
  // Without a result or an error argument, the exception is the only sign that the call took
  // place.
  void delGldjsqByDwbh(const std::string& dwbh) override { throw Unused("delGldjsqByDwbh"); }
  void getServerDate(bool force, std::string& date) override { throw Unused("getServerDate"); }
  bool isCaptchaReg() override { throw Unused("isCaptchaReg"); }
  bool GetCaptchaImage(std::string& serialNo, std::string& imageFile) override { throw Unused("GetCaptchaImage"); }
  bool validateCaptcha(const std::string& serialNo, const std::string& djxh, const std::string& captcha, std::string& error) override { throw Unused("validateCaptcha"); }
  bool sfczSbmm(const std::string& djxh, const std::string& nsrsbh, bool& exists, std::string& error) override { throw Unused("sfczSbmm"); }
  bool setSbmm(const std::string& djxh, const std::string& nsrsbh, const std::string& password, std::string& error) override { throw Unused("setSbmm"); }
  // progress is a plain pointer that is not touched here, so null is no problem for this body; an
  // override that reports progress has to decide about null itself.
  bool synSendDzswjSMS(const std::string& sjhm, const std::string& djxh, const std::string& nsrsbh, std::string& smsId, host::IProgressView* progress, int32_t step) override { throw Unused("synSendDzswjSMS"); }
  bool dzswjCheckCaptcha(const std::string& djxh, const std::string& nsrsbh, const std::string& smsCode, const std::string& smsId, host::IProgressView* progress, int32_t step) override { throw Unused("dzswjCheckCaptcha"); }
  bool synCxSbdjxh(const std::string& djxh, const nlohmann::json& offices, nlohmann::json& reply, std::string& error, host::IProgressView* progress, int32_t step) override { throw Unused("synCxSbdjxh"); }
  void getJfrlxmc(const std::string& kinds, std::string& names) override { throw Unused("getJfrlxmc"); }
  // An override has to supply the object through item; this body leaves the pointer as the caller
  // passed it.
  void NewGlqrItem(rtl::ComPtr<IGlqrItem>& item) override { throw Unused("NewGlqrItem"); }
  void NewGlqrItems(rtl::ComPtr<IGlqrItems>& items) override { throw Unused("NewGlqrItems"); }
  bool synGlqrxxCx(const std::string& djxh, rtl::ComPtr<IGlqrItems>& items, host::IProgressView* progress) override { throw Unused("synGlqrxxCx"); }
  bool addOrUpdateByNsrsbh(const std::string& kjywrbm, const std::string& djxh, const TKjywrEntity& entity, std::string& error) override { throw Unused("addOrUpdateByNsrsbh"); }
  bool syncAccountLogin(const std::string& djxh, const std::string& nsrsbh, const std::string& username, const std::string& password, host::IProgressView* progress) override { throw Unused("syncAccountLogin"); }
  bool syncBind(const std::string& djxh, const std::string& nsrsbh, const std::string& idCardType, const std::string& idCard, host::IProgressView* progress) override { throw Unused("syncBind"); }
  bool isKXLogin(const std::string& djxh, const std::string& data, bool& allowed, host::IProgressView* progress) override { throw Unused("isKXLogin"); }
  void getNsrztmc(const std::string& code, std::string& name) override { throw Unused("getNsrztmc"); }
  bool synSzCbdjyTsjfsshq(const std::string& cxlx, const std::string& zjhm, host::IProgressView* progress) override { throw Unused("synSzCbdjyTsjfsshq"); }
  // succeeded is not reset to 0, so after the exception it still holds the caller's earlier value.
  bool synSzCbdjyTsjfsshqBatch(const std::string& cxlx, IGlqrItems* units, int32_t& succeeded, host::IProgressView* progress) override { throw Unused("synSzCbdjyTsjfsshqBatch"); }
  void getDataByDjxh(const std::string& djxh, nlohmann::json& offices) override { throw Unused("getDataByDjxh"); }
  bool saveRunenv(const std::string& khdid, INetCommIntf* comm, host::IProgressView* progress) override { throw Unused("saveRunenv"); }
  // Raises in the calling thread, before any work is started.
  void startSaveRunenv(const std::string& khdid) override { throw Unused("startSaveRunenv"); }
  // The parameter has no name, so an override that needs the value has to give it one.
  void SetClientId(const std::string&) override { throw Unused("SetClientId"); }

protected:
  // Returns the exception instead of throwing it, so that each operation has a visible throw and
  // the compiler does not miss a return value. Being protected, it also serves derived classes,
  // which can raise the same error for arguments they do not expect. The name is a literal in each
  // body, so renaming an operation means changing its text as well.
  static rtl::Exception Unused(const char* operation) {
    // The first piece has to be a std::string, because two character pointers cannot be joined
    // with +. For getData the text is "IKjywrService.getData is not used by this test".
    return rtl::Exception(std::string("IKjywrService.") + operation + " is not used by this test");
  }
};

}  // namespace common::testing
