/*
 * Declares the service object that callers use through the IKjywrService interface. Many
 * operations answer with a bool and give the reason of a failure in an error parameter, while
 * saveRunenv leaves it in the error object that GetErrorInfo hands out. startSaveRunenv moves the
 * run-environment report to a worker thread, which calls the same SendRunenv as the direct
 * saveRunenv. The object must therefore outlive that worker, and the error object is written from
 * more than one thread.
 */
#pragma once
// The company-account service (扣缴义务人): the stored companies and those of the withholding client,
// company logins and declaration passwords, captcha and SMS checks, registration queries and the
// association confirmation, association registration and its applications, tax-handling staff, the
// server's date and the run environment. Gateway operations follow the request template of kjywr_call.h
// and leave the current company as they found it.

#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "common/intf/share_data_intf.h"
#include "common/business_object.h"
#include "common/intf/net_comm_intf.h"
#include "common/intf/kjywr_service_intf.h"
#include "host/plugin_protocol.h"

namespace carravel {

struct KjywrPost;
// QueryGlqr takes it by reference only, so this declaration is enough here.
struct GlqrQuery;

class TKjywrServiceImpl : public common::BusinessObject<common::IKjywrService, common::IBusinessObject> {
public:
  TKjywrServiceImpl();
  // Joins a running report, so destroying the service can block until the worker's post has
  // returned.
  ~TKjywrServiceImpl() override;

  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  // The caller gets a reference to the live object, not a copy: a later Reset or SetMessage shows
  // through a pointer fetched earlier.
  void GetErrorInfo(rtl::ComPtr<common::IErrorInfo>& error) override { error = error_; }
  bool getData(common::TKjywrEntityList& list, std::string& error, const std::string& djxh,
               const std::string& kjywrbm, const std::string& kjywrmc) override;
  bool addOrUpdateData(common::TKjywrEntity& entity, std::string& error) override;
  bool delData(const std::string& djxh, std::string& error) override;
  bool existsData(const std::string& djxh) override;
  bool getDKDJData(common::TKjywrEntityList& list) override;
  // folder is written even when the answer is false, with a trailing delimiter, so callers must go
  // by the result and not by whether the text is empty.
  bool GetDKDPath(std::string& folder) override;
  bool queryDataV2(const std::string& djxh, const std::string& nsrsbh, common::TKjywrEntityList& list,
                   std::string& error, bool restrict) override;
  bool syncCompanyInfo(const std::string& djxh, const std::string& nsrsbh, std::string& error) override;
  bool loginSBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& password,
                  bool& temporaryPassword, std::string& error) override;
  bool modifySBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& oldPassword,
                   const std::string& newPassword, std::string& error) override;
  bool verifySBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& password,
                   std::string& error) override;
  bool commitGlgx(const std::string& djxh, const std::string& nsrsbh, std::string& error) override;
  bool loginByWtmm_JS(const std::string& djxh, const std::string& password, std::string& error) override;
  bool checkDwbh(const std::string& djxh, const std::string& dwbh, std::string& error) override;
  bool getDataJson(nlohmann::json& companies, std::string& error) override;
  void GetNavShareData(rtl::ComPtr<common::IShareDataInf>& data) override;
  void* GetMainFrameData() override;
  bool loginCA(const std::string& djxh, const std::string& nsrsbh, std::string& error) override;
  bool inWhiteList(const std::string& djxh, const std::string& nsrsbh, std::string& error) override;
  bool GetCaptcha(const std::string& djxh, const std::string& lxdm, const std::string& nsrsbh, std::string& error,
                  nlohmann::json& reply) override;
  bool CheckCaptcha(const std::string& smsId, const std::string& smsCode, const std::string& password,
                    const std::string& djxh, const std::string& nsrsbh, std::string& error) override;
  bool IsConfirmGlgx(const std::string& djxh, const std::string& nsrsbh, const std::string& section, bool& confirmed,
                     std::string& error) override;
  // Sends nothing itself: it reads the headers of the last reply, so a gateway call must have come
  // before. The first line containing "Date:" decides. On false, for want of such a line or
  // because the date could not be parsed, dateTime keeps its old value.
  bool getServertime(double& dateTime) override;
  bool GetSZCaptcha(const std::string& djxh, const std::string& sjhm, const std::string& nsrsbh, std::string& error,
                    nlohmann::json& reply) override;
  bool CheckSZCaptcha(const std::string& smsId, const std::string& smsCode, const std::string& ignored,
                      const std::string& djxh, const std::string& nsrsbh, std::string& error) override;
  // staff is replaced only when the gateway answers with a list or with its code for an empty one;
  // otherwise it keeps the caller's pointer and error holds the reason.
  void QueryBsryxxList(const std::string& djxh, std::string& error,
                       rtl::ComPtr<common::IBsryxxInf>& staff) override;
  bool SaveBsryxx(const std::string& czlx, const std::string& xm, const std::string& djxh, const std::string& sfzjlxDm,
                  const std::string& sfzjhm, const std::string& gw, const std::string& bsryId, const std::string& sjhm,
                  std::string& error) override;
  // Kept in the local database, not at the gateway. A failure is only logged, since there is no
  // error parameter.
  bool SaveBsryxxLoginSwitch(const std::string& djxh, bool on) override;
  // A missing row or a failed query reads as switched off.
  bool GetBsryxxLoginSwitch(const std::string& djxh) override;
  // Asks the gateway with the local time in the request and also refreshes the server-date cache.
  // The cached date is set to the local day before the call, so a failure still leaves a usable
  // date. If the post is not answered, both parameters stay unchanged.
  bool getJsXjServertime(double& received, double& handled) override;
  bool queryNsrxx(const std::string& nsrsbh, common::TKjywrEntityList& list, std::string& error) override;
  bool synDwwglcbxxCx(const std::string& djxh, const std::vector<std::string>& dwbhList, nlohmann::json& result,
                      std::string& error) override;
  bool synDwgldjsqtj(const std::string& sqrmc, const std::string& sqrsjhm, const std::string& djxh,
                     nlohmann::json& applications, nlohmann::json& result, std::string& error) override;
  bool synDwgldjspjgCx(const std::vector<std::string>& sqdhList, nlohmann::json& result, std::string& error) override;
  int32_t countGldjsq(const std::string& djxh) override;
  void queryGldjsq(const std::string& djxh, const std::string& states,
                   rtl::ComPtr<common::IDwjfwgldjDAORIntf>& applications) override;
  bool saveGldjsq(const common::TKjywrEntity& company, nlohmann::json& applications, std::string& error) override;
  void delGldjsqByDwbh(const std::string& dwbh) override;
  // Asks the gateway at most once per local day after a success, unless force is set. A failed
  // request yields the local date and does not record the day as fetched, so the next call after a
  // first failure asks again. If the receive and handling dates differ from each other and from
  // today, today wins.
  void getServerDate(bool force, std::string& date) override;
  bool isCaptchaReg() override;
  bool GetCaptchaImage(std::string& serialNo, std::string& imageFile) override;
  bool validateCaptcha(const std::string& serialNo, const std::string& djxh, const std::string& captcha,
                       std::string& error) override;
  bool sfczSbmm(const std::string& djxh, const std::string& nsrsbh, bool& exists, std::string& error) override;
  bool setSbmm(const std::string& djxh, const std::string& nsrsbh, const std::string& password,
               std::string& error) override;
  bool synSendDzswjSMS(const std::string& sjhm, const std::string& djxh, const std::string& nsrsbh, std::string& smsId,
                       host::IProgressView* progress, int32_t step) override;
  bool dzswjCheckCaptcha(const std::string& djxh, const std::string& nsrsbh, const std::string& smsCode,
                         const std::string& smsId, host::IProgressView* progress, int32_t step) override;
  bool synCxSbdjxh(const std::string& djxh, const nlohmann::json& offices, nlohmann::json& reply, std::string& error,
                   host::IProgressView* progress, int32_t step) override;
  void getJfrlxmc(const std::string& kinds, std::string& names) override;
  void NewGlqrItem(rtl::ComPtr<common::IGlqrItem>& item) override;
  void NewGlqrItems(rtl::ComPtr<common::IGlqrItems>& items) override;
  bool synGlqrxxCx(const std::string& djxh, rtl::ComPtr<common::IGlqrItems>& items,
                   host::IProgressView* progress) override;
  bool addOrUpdateByNsrsbh(const std::string& kjywrbm, const std::string& djxh, const common::TKjywrEntity& entity,
                           std::string& error) override;
  bool syncAccountLogin(const std::string& djxh, const std::string& nsrsbh, const std::string& username,
                        const std::string& password, host::IProgressView* progress) override;
  bool syncBind(const std::string& djxh, const std::string& nsrsbh, const std::string& idCardType,
                const std::string& idCard, host::IProgressView* progress) override;
  bool isKXLogin(const std::string& djxh, const std::string& data, bool& allowed,
                 host::IProgressView* progress) override;
  // Callers should preset name, as an unknown code does not change it.
  void getNsrztmc(const std::string& code, std::string& name) override;
  bool synSzCbdjyTsjfsshq(const std::string& cxlx, const std::string& zjhm, host::IProgressView* progress) override;
  bool synSzCbdjyTsjfsshqBatch(const std::string& cxlx, common::IGlqrItems* units, int32_t& succeeded,
                               host::IProgressView* progress) override;
  void getDataByDjxh(const std::string& djxh, nlohmann::json& offices) override;
  // Runs on the calling thread and reports the current company. comm is dereferenced and must not
  // be null; progress is passed on for display. An earlier error message is cleared first.
  bool saveRunenv(const std::string& khdid, common::INetCommIntf* comm, host::IProgressView* progress) override;
  // Call it on the main thread, where the current company and the new communication object are
  // taken. It waits for an earlier report to end before starting the next, so it can block. No
  // result comes back: a failure ends up in the error object, and without a communication object
  // nothing is started.
  void startSaveRunenv(const std::string& khdid) override;
  void SetClientId(const std::string& khdid) override;
  // The reference points into this object, so it follows later SetClientId calls and ends with the
  // service.
  const std::string& ClientId() const { return clientId_; }

private:
  std::string clientId_;
  // The old message, a blank and the text.
  void AppendErrorMessage(const std::string& text);
  // The captcha result check of the reply's data; false when refused.
  bool CaptchaResultPassed(const std::string& data, std::string& error);
  // ordered_json keeps the body's members in the order they were added, where plain json would
  // sort them by key.
  bool CheckCompanyCaptcha(const char* routine, const std::string& taskId, nlohmann::ordered_json body,
                           const std::string& djxh, const std::string& nsrsbh, std::string& error);
  bool AskSmsCode(const char* routine, const std::string& taskId, nlohmann::ordered_json body,
                  const std::string& djxh, const std::string& nsrsbh, std::string& error, nlohmann::json& reply);
  // A declaration-password call answered later that reads nothing of the reply.
  bool PasswordCall(const char* routine, const std::string& taskId, nlohmann::ordered_json body,
                    const std::string& djxh, const std::string& nsrsbh, std::string& error);

  // One registration query of the current company; its items join the list, its failure the error
  // information. True when the gateway answered "00000".
  bool QueryGlqr(const GlqrQuery& query, common::IGlqrItems& items, host::IProgressView* progress);

  // The run-environment report for the company; the background thread writes the error object under
  // the lock.
  bool SendRunenv(const std::string& khdid, const std::string& djxh, common::INetCommIntf* comm,
                  host::IProgressView* progress);

  // Created once in the constructor. SendRunenv resets it in place instead of replacing it, so
  // pointers handed out earlier keep showing the current message.
  rtl::ComPtr<common::IErrorInfo> error_;
  // SendRunenv takes it for each short write to error_ and does not hold it during the post, so a
  // slow gateway does not block other users of the lock.
  std::mutex errorLock_;
  // Renewed by each startSaveRunenv. The worker captures its own reference, so renewing this one
  // while an earlier report still runs does not free the object that report is using.
  rtl::ComPtr<common::INetCommIntf> runenvComm_;
  // The run-environment report in the background; it uses this object, which waits for it before it goes.
  std::thread runenvWorker_;
  // Null until GetNavShareData is first called; later callers get the same block.
  rtl::ComPtr<common::IShareDataInf> navShareData_;
  // Status code to name, filled by the constructor and looked up by getNsrztmc.
  std::map<std::string, std::string> nsrztList_;
};

// The extern is needed: a const at namespace scope is otherwise private to its source file, and
// the definition could not be used from elsewhere.
extern const host::ServiceClassRef kKjywrServiceImplClass;

}  // namespace carravel
