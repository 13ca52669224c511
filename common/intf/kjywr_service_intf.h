/*
 * Gives plug-ins one entry point for company accounts, combining reads and writes of the stored
 * companies with requests to remote services. Results come back through reference parameters,
 * while the return value, where there is one, mostly tells whether the operation worked. Some
 * operations form sequences in which an id from the first step must be carried by the caller into
 * the next, as with SMS codes and captcha images. Several stored-company operations have the same
 * signatures as those of IKjywrDao. Parameter order differs between similar operations, and since
 * most parameters are strings, the compiler does not notice a swap.
 */
#pragma once
// The company-account service: company logins, passwords, captcha and SMS checks, registration queries,
// association applications, staff and the server's date, in the plug-ins' shared positions. Gateway
// operations never raise for a failed post or a refused reply; they report by error text, by the error
// object, or by appending to the error object's message, as each says.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/intf/base_data_pack_intf.h"
#include "common/intf/bsryxx_intf.h"
#include "common/intf/dwjfwgldj_intf.h"
#include "common/intf/items_intf.h"
#include "common/intf/kjywr_intf.h"
#include "common/intf/share_data_intf.h"
#include "host/progress_view_intf.h"
#include "rtl/com_ptr.h"

namespace common {

// Declared by name only, which is enough for the pointers and ComPtr references below; code that
// calls their methods needs the full definitions.
struct IGlqrItem;
struct IGlqrItems;
struct INetCommIntf;

// The order of declaration fixes each operation's position for plug-ins built separately, so new
// operations go to the end, as SetClientId does.
struct IKjywrService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{FBCC84A3-B260-4B7D-B923-F8A8CA74B55E}");

  // Serves operations whose signature has no error text, such as getDKDJData or syncBind. A reset
  // error object holds code 1 and an empty message, so a nonzero code alone does not mean a fault.
  // Because some operations append to the message, text of an earlier call can stand before the
  // new one unless Reset was called.
  virtual void GetErrorInfo(rtl::ComPtr<IErrorInfo>& error) = 0;  // 1
  // The outputs come before the filters. In the IKjywrDao operation with this signature, an empty
  // filter does not restrict the result: with djxh "", kjywrbm "91" and kjywrmc "", it lists the
  // companies whose number contains "91".
  virtual bool getData(TKjywrEntityList& list, std::string& error, const std::string& djxh,
                       const std::string& kjywrbm, const std::string& kjywrmc) = 0;  // 2
  // The entity is passed as non-const, so the call may change the caller's record;
  // addOrUpdateByNsrsbh takes it as const.
  virtual bool addOrUpdateData(TKjywrEntity& entity, std::string& error) = 0;       // 3
  virtual bool delData(const std::string& djxh, std::string& error) = 0;            // 4
  // The lone bool cannot distinguish a missing company from a failed lookup.
  virtual bool existsData(const std::string& djxh) = 0;                              // 5
  virtual bool getDKDJData(TKjywrEntityList& list) = 0;                              // 6
  virtual bool GetDKDPath(std::string& folder) = 0;                                  // 7
  virtual bool queryDataV2(const std::string& djxh, const std::string& nsrsbh, TKjywrEntityList& list,
                           std::string& error, bool restrict) = 0;  // 8
  virtual bool syncCompanyInfo(const std::string& djxh, const std::string& nsrsbh, std::string& error) = 0;  // 9
  // temporaryPassword is a second result beside the return value, so a caller that tests only for
  // success misses it.
  virtual bool loginSBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& password,
                          bool& temporaryPassword, std::string& error) = 0;  // 10
  virtual bool modifySBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& oldPassword,
                           const std::string& newPassword, std::string& error) = 0;  // 11
  virtual bool verifySBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& password,
                           std::string& error) = 0;                                                    // 12
  virtual bool commitGlgx(const std::string& djxh, const std::string& nsrsbh, std::string& error) = 0;  // 13
  virtual bool loginByWtmm_JS(const std::string& djxh, const std::string& password, std::string& error) = 0;  // 14
  virtual bool checkDwbh(const std::string& djxh, const std::string& dwbh, std::string& error) = 0;          // 15
  virtual bool getDataJson(nlohmann::json& companies, std::string& error) = 0;                              // 16
  // The navigation shared-data object.
  virtual void GetNavShareData(rtl::ComPtr<IShareDataInf>& data) = 0;  // 17
  // The host's main-frame data exactly as its module library hands it out: the parameter list that
  // GetPlatformParamValue reads (platform_params.h); null while the host has none. Not reference-counted.
  virtual void* GetMainFrameData() = 0;  // 18
  virtual bool loginCA(const std::string& djxh, const std::string& nsrsbh, std::string& error) = 0;         // 19
  virtual bool inWhiteList(const std::string& djxh, const std::string& nsrsbh, std::string& error) = 0;     // 20
  // The signature has no separate output for the smsId that CheckCaptcha expects; what the service
  // answers reaches the caller in reply.
  virtual bool GetCaptcha(const std::string& djxh, const std::string& lxdm, const std::string& nsrsbh,
                          std::string& error, nlohmann::json& reply) = 0;  // 21
  virtual bool CheckCaptcha(const std::string& smsId, const std::string& smsCode, const std::string& password,
                            const std::string& djxh, const std::string& nsrsbh, std::string& error) = 0;  // 22
  // The return value and confirmed are different answers: the first is about the query, the second
  // about the company. Read confirmed only after a true return; sfczSbmm with exists and isKXLogin
  // with allowed follow the same pattern.
  virtual bool IsConfirmGlgx(const std::string& djxh, const std::string& nsrsbh, const std::string& section,
                             bool& confirmed, std::string& error) = 0;  // 23
  virtual bool getServertime(double& dateTime) = 0;                     // 24
  virtual bool GetSZCaptcha(const std::string& djxh, const std::string& sjhm, const std::string& nsrsbh,
                            std::string& error, nlohmann::json& reply) = 0;  // 25
  // The parameter called ignored stands where CheckCaptcha takes the password, which gives both
  // operations the same list of parameter types.
  virtual bool CheckSZCaptcha(const std::string& smsId, const std::string& smsCode, const std::string& ignored,
                              const std::string& djxh, const std::string& nsrsbh, std::string& error) = 0;  // 26
  virtual void QueryBsryxxList(const std::string& djxh, std::string& error,
                               rtl::ComPtr<IBsryxxInf>& staff) = 0;  // 27
  // Eight strings in a row, with djxh third rather than first as in the neighbouring operations,
  // so check the order at each call.
  virtual bool SaveBsryxx(const std::string& czlx, const std::string& xm, const std::string& djxh,
                          const std::string& sfzjlxDm, const std::string& sfzjhm, const std::string& gw,
                          const std::string& bsryId, const std::string& sjhm, std::string& error) = 0;  // 28
  virtual bool SaveBsryxxLoginSwitch(const std::string& djxh, bool on) = 0;                            // 29
  // Returns the state of the switch itself, not whether reading it worked.
  virtual bool GetBsryxxLoginSwitch(const std::string& djxh) = 0;                                      // 30
  virtual bool getJsXjServertime(double& received, double& handled) = 0;                               // 31
  virtual bool queryNsrxx(const std::string& nsrsbh, TKjywrEntityList& list, std::string& error) = 0;  // 32
  virtual bool synDwwglcbxxCx(const std::string& djxh, const std::vector<std::string>& dwbhList,
                              nlohmann::json& result, std::string& error) = 0;  // 33
  // applications is non-const here and in saveGldjsq, so a caller that needs its original JSON
  // afterwards must keep a copy.
  virtual bool synDwgldjsqtj(const std::string& sqrmc, const std::string& sqrsjhm, const std::string& djxh,
                             nlohmann::json& applications, nlohmann::json& result, std::string& error) = 0;  // 34
  virtual bool synDwgldjspjgCx(const std::vector<std::string>& sqdhList, nlohmann::json& result,
                               std::string& error) = 0;  // 35
  virtual int32_t countGldjsq(const std::string& djxh) = 0;  // 36
  virtual void queryGldjsq(const std::string& djxh, const std::string& states,
                           rtl::ComPtr<IDwjfwgldjDAORIntf>& applications) = 0;  // 37
  virtual bool saveGldjsq(const TKjywrEntity& company, nlohmann::json& applications, std::string& error) = 0;  // 38
  // Selects by unit number and takes no company key, unlike countGldjsq and queryGldjsq; it also
  // reports no outcome.
  virtual void delGldjsqByDwbh(const std::string& dwbh) = 0;             // 39
  // Has neither a return value nor an error text, so the date string is the only result to check;
  // getServertime reports success separately.
  virtual void getServerDate(bool force, std::string& date) = 0;         // 40
  virtual bool isCaptchaReg() = 0;                                       // 41
  // serialNo identifies the image handed out and must be passed to validateCaptcha together with
  // the text the user typed.
  virtual bool GetCaptchaImage(std::string& serialNo, std::string& imageFile) = 0;  // 42
  virtual bool validateCaptcha(const std::string& serialNo, const std::string& djxh, const std::string& captcha,
                               std::string& error) = 0;  // 43
  virtual bool sfczSbmm(const std::string& djxh, const std::string& nsrsbh, bool& exists, std::string& error) = 0;  // 44
  // Tells whether a password exists, which decides the next step: setSbmm needs no old password,
  // while modifySBPwd asks for one.
  virtual bool setSbmm(const std::string& djxh, const std::string& nsrsbh, const std::string& password,
                       std::string& error) = 0;  // 45
  // Keep smsId for dzswjCheckCaptcha. The phone number comes first here, but second in
  // GetSZCaptcha.
  virtual bool synSendDzswjSMS(const std::string& sjhm, const std::string& djxh, const std::string& nsrsbh,
                               std::string& smsId, host::IProgressView* progress, int32_t step) = 0;  // 46
  // Takes smsCode before smsId, the reverse of CheckCaptcha and CheckSZCaptcha; swapped arguments
  // still compile.
  virtual bool dzswjCheckCaptcha(const std::string& djxh, const std::string& nsrsbh, const std::string& smsCode,
                                 const std::string& smsId, host::IProgressView* progress, int32_t step) = 0;  // 47
  virtual bool synCxSbdjxh(const std::string& djxh, const nlohmann::json& offices, nlohmann::json& reply,
                           std::string& error, host::IProgressView* progress, int32_t step) = 0;  // 48
  virtual void getJfrlxmc(const std::string& kinds, std::string& names) = 0;  // 49
  // With the item types only forward-declared here, this and NewGlqrItems let a plug-in obtain
  // objects without knowing the implementing class.
  virtual void NewGlqrItem(rtl::ComPtr<IGlqrItem>& item) = 0;                 // 50
  virtual void NewGlqrItems(rtl::ComPtr<IGlqrItems>& items) = 0;              // 51
  virtual bool synGlqrxxCx(const std::string& djxh, rtl::ComPtr<IGlqrItems>& items,
                           host::IProgressView* progress) = 0;  // 52
  // kjywrbm comes before djxh here, the reverse of getData. In IKjywrDao a row must match both
  // keys to be replaced; otherwise one is appended.
  virtual bool addOrUpdateByNsrsbh(const std::string& kjywrbm, const std::string& djxh, const TKjywrEntity& entity,
                                   std::string& error) = 0;  // 53
  virtual bool syncAccountLogin(const std::string& djxh, const std::string& nsrsbh, const std::string& username,
                                const std::string& password, host::IProgressView* progress) = 0;  // 54
  virtual bool syncBind(const std::string& djxh, const std::string& nsrsbh, const std::string& idCardType,
                        const std::string& idCard, host::IProgressView* progress) = 0;  // 55
  virtual bool isKXLogin(const std::string& djxh, const std::string& data, bool& allowed,
                         host::IProgressView* progress) = 0;                               // 56
  virtual void getNsrztmc(const std::string& code, std::string& name) = 0;                 // 57
  virtual bool synSzCbdjyTsjfsshq(const std::string& cxlx, const std::string& zjhm,
                                  host::IProgressView* progress) = 0;  // 58
  // succeeded gives a count beside the bool, so a caller can notice a batch that went through only
  // in part. The list is a plain pointer, so the caller keeps its own reference during the call.
  virtual bool synSzCbdjyTsjfsshqBatch(const std::string& cxlx, IGlqrItems* units, int32_t& succeeded,
                                       host::IProgressView* progress) = 0;  // 59
  // IKjywrDao gives {} for a company without a row, so test for a key before reading it; at()
  // throws on a missing one.
  virtual void getDataByDjxh(const std::string& djxh, nlohmann::json& offices) = 0;  // 60
  virtual bool saveRunenv(const std::string& khdid, INetCommIntf* comm, host::IProgressView* progress) = 0;  // 61
  // Returns nothing and takes no progress view, so the caller learns no outcome; saveRunenv
  // returns one.
  virtual void startSaveRunenv(const std::string& khdid) = 0;                                            // 62
  // The client id the start-up keeps for the company (its run-environment records carry it).
  virtual void SetClientId(const std::string& khdid) = 0;
};

}  // namespace common
