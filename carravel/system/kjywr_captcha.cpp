// Captcha and SMS checks of a company: a passed company check (and a passed picture captcha) logs the
// company in, storing the gateway's token and making the user the administrator. An operation that
// reports by an error text starts by emptying it.
#include <exception>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/gateway_request.h"
#include "carravel/system/kjywr_call.h"
#include "carravel/system/kjywr_service.h"
#include "common/password_digest.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "rtl/atomic_file.h"
#include "rtl/json_member_text.h"
#include "rtl/private_file.h"
#include "rtl/base64.h"
#include "rtl/digest.h"
#include "rtl/encoding.h"
#include "rtl/hex.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr char kCaptchaRefused[] = "验证码错误或失效，请重新获取验证码";

// These three codes get the fixed text above instead of the gateway's own message.
// CaptchaResultPassed and dzswjCheckCaptcha both ask here, so a code added to the list changes
// both.
bool IsExpiredCodeRefusal(const std::string& code) { return code == "10413" || code == "10414" || code == "10417"; }

std::string NewIdentifier() {
  std::string id;
  common::GetIBaseFuncs()->NewUniqueId(id);
  return id;
}

// The sub-application's "TEMP" folder, made 0700 when missing: the installation ships no such folder, and
// captcha pictures are the user's alone. Like the sub-application's folder, it ends with a delimiter.
std::string CaptchaFolder() {
  auto platform = common::GetIPlatformManager();
  std::string appCode, folder;
  platform->GetAppCode(appCode);
  platform->GetSubAppFolder(appCode, folder);
  const std::string temp = win::ResolvePath(folder + "TEMP\\");
  rtl::CreatePrivateFolders(temp);
  return temp;
}

}  // namespace

// Common path of GetCaptcha and GetSZCaptcha, which differ in task id and body. The company given
// by djxh and nsrsbh is current during the post. The reply is parsed only after the post reports
// kAnsweredLater and the gateway reports success; on false the caller should not read reply.
bool TKjywrServiceImpl::AskSmsCode(const char* routine, const std::string& taskId, nlohmann::ordered_json body,
                                   const std::string& djxh, const std::string& nsrsbh, std::string& error,
                                   nlohmann::json& reply) {
  KjywrTraced traced(routine);
  error.clear();
  try {
    KjywrPost post = PostKjywrCall(CompanyKjywrCall(taskId, std::move(body), djxh, nsrsbh));
    if (!post.AnsweredLater()) {
      error = post.transportError;
      return false;
    }
    if (!ReplySucceeded(*post.request)) {
      error = post.request->GetErrorMessage();
      return false;
    }
    error.clear();
    reply = rtl::ParseJson(post.request->GetReplyData());
    return true;
  } catch (const std::exception& e) {
    common::LogError(std::string("[TKjywrServiceImpl.") + routine + "]" + e.what());
  }
  return false;
}

bool TKjywrServiceImpl::GetCaptcha(const std::string& djxh, const std::string& lxdm, const std::string& nsrsbh,
                                   std::string& error, nlohmann::json& reply) {
  return AskSmsCode("GetCaptcha", "0092", {{"djxh", djxh}, {"lxdm", lxdm}}, djxh, nsrsbh, error, reply);
}

bool TKjywrServiceImpl::GetSZCaptcha(const std::string& djxh, const std::string& sjhm, const std::string& nsrsbh,
                                     std::string& error, nlohmann::json& reply) {
  return AskSmsCode("GetSZCaptcha", "0110", {{"djxh", djxh}, {"sjhm", sjhm}}, djxh, nsrsbh, error, reply);
}

// Judges the data of a company check and performs the login as a side effect, so calling it is not
// a mere test. A checkResult of "0" stores the token and sets the administrator right; any other
// value, or a missing one, leaves both alone and fills error.
bool TKjywrServiceImpl::CaptchaResultPassed(const std::string& data, std::string& error) {
  // No data means there is no objection: the result is true, but no token is stored and error is
  // left as the caller set it. CheckCompanyCaptcha relies on that to keep the gateway's refusal
  // text.
  if (data.empty() || data == "null") return true;
  nlohmann::json result = rtl::ParseJson(data);
  if (rtl::JsonMemberText(result, "checkResult") == "0") {
    error.clear();
    GetIGlobalVar()->SetToken(rtl::JsonMemberText(result, "token"));
    GetIUserRightsService()->SetAdmin(true);
    return true;
  }
  // For example, code "10413" yields the fixed text asking for a new captcha, while a code outside
  // the list yields the reply's "message" member.
  error = IsExpiredCodeRefusal(rtl::JsonMemberText(result, "code")) ? std::string(kCaptchaRefused)
                                                                : rtl::JsonMemberText(result, "message");
  return false;
}

// Common path of CheckCaptcha and CheckSZCaptcha. Unlike AskSmsCode it accepts an answer that came
// at once as well as a later one. The gateway's verdict and the content of the data are judged
// separately, and both must be favourable for true.
bool TKjywrServiceImpl::CheckCompanyCaptcha(const char* routine, const std::string& taskId,
                                            nlohmann::ordered_json body, const std::string& djxh,
                                            const std::string& nsrsbh, std::string& error) {
  KjywrTraced traced(routine);
  error.clear();
  try {
    KjywrPost post = PostKjywrCall(CompanyKjywrCall(taskId, std::move(body), djxh, nsrsbh));
    const bool replied = post.Answered() || post.AnsweredLater();
    const bool succeeded = replied && ReplySucceeded(*post.request);
    if (succeeded) {
      error.clear();
    } else {
      // Set before the data is examined, because CaptchaResultPassed may replace this text with a
      // more precise one or clear it.
      error = replied ? post.request->GetErrorMessage() : post.transportError;
    }
    // The data is examined also after a refusal: it may carry the reason or even a token.
    const bool passed = CaptchaResultPassed(post.request->GetReplyData(), error);
    // Both conditions are needed: a refused reply with empty data gives passed = true but
    // succeeded = false, so the result is false and error still holds the gateway's message.
    return succeeded && passed;
  } catch (const std::exception& e) {
    common::LogError(std::string("[TKjywrServiceImpl.") + routine + "]" + e.what());
  }
  return false;
}

// The password is optional and chooses the task: without one it is "0093" with an empty sbmm, with
// one "0094" with the digest in sbmm. The password itself is not put in the body.
bool TKjywrServiceImpl::CheckCaptcha(const std::string& smsId, const std::string& smsCode,
                                     const std::string& password, const std::string& djxh, const std::string& nsrsbh,
                                     std::string& error) {
  error.clear();
  std::string digest;
  // A refused password ends the check before anything is posted. This can return ahead of
  // CheckCompanyCaptcha, which is why error is already emptied above.
  if (!password.empty() && !common::DigestOrRefuse(password, digest, error)) return false;
  return CheckCompanyCaptcha("CheckCaptcha", password.empty() ? "0093" : "0094",
                             {{"smsId", smsId}, {"smsCode", smsCode}, {"sbmm", digest}}, djxh, nsrsbh, error);
}

// The unnamed third string is ignored; the body carries just smsId and smsCode.
bool TKjywrServiceImpl::CheckSZCaptcha(const std::string& smsId, const std::string& smsCode, const std::string&,
                                       const std::string& djxh, const std::string& nsrsbh, std::string& error) {
  return CheckCompanyCaptcha("CheckSZCaptcha", "0111", {{"smsId", smsId}, {"smsCode", smsCode}}, djxh, nsrsbh,
                             error);
}

bool TKjywrServiceImpl::isCaptchaReg() {
  std::string value;
  GetISysDifferService()->GetDifferValue("isCaptchaReg", "", value);
  // Only an exact "Y" switches this on; an empty value or a lower-case "y" counts as no.
  return value == "Y";
}

// Fetches a picture and stores it as a file. The serial number handed out belongs to that picture:
// the caller passes it to validateCaptcha, which sends it again with the user's answer. It is set
// before the post, so it changes on failure too; use both outputs only after true.
bool TKjywrServiceImpl::GetCaptchaImage(std::string& serialNo, std::string& imageFile) {
  KjywrTraced traced("GetCaptcha");
  try {
    serialNo = NewIdentifier();
    rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
    rtl::ComPtr<common::TRequest> request = NewTaskRequest(*comm, "0139", KjywrBodyText({}, serialNo, SerialInBody::First));
    request->SetSerialNo(serialNo);
    if (comm->HttpPost(request.Get(), nullptr, 0, {}) != common::http_post_result::kAnswered ||
        !ReplySucceeded(*request)) {
      return false;
    }
    const std::string image = rtl::Base64Decode(request->GetReplyData()).value_or("");
    // The file name is a fresh identifier, separate from the serial number, so a new picture does
    // not overwrite one still on display.
    imageFile = CaptchaFolder() + NewIdentifier() + ".jpg";
    rtl::WriteFileAtomically(imageFile, image, rtl::kPrivateFileMode);
    return true;
  } catch (const std::exception& e) {
    common::LogInfoFmt("[异常]TKjywrServiceImpl.GetCaptcha：[%s]", {e.what()});
  }
  return false;
}

// Second half of the picture captcha begun by GetCaptchaImage. No company is made current here;
// djxh travels only as a body member. Success logs the company in as CaptchaResultPassed does.
bool TKjywrServiceImpl::validateCaptcha(const std::string& serialNo, const std::string& djxh,
                                        const std::string& captcha, std::string& error) {
  KjywrTraced traced("validateCaptcha");
  error.clear();
  try {
    rtl::ComPtr<common::INetCommIntf> comm = GetINetCommIntf();
    // Built directly, since KjywrBodyText would put yblsh first or sort by name; ordered_json
    // keeps data, djxh, yblsh as written.
    nlohmann::ordered_json body = {{"data", captcha}, {"djxh", djxh}, {"yblsh", serialNo}};
    rtl::ComPtr<common::TRequest> request = NewTaskRequest(*comm, "0140", body.dump());
    request->SetSerialNo(serialNo);
    if (comm->HttpPost(request.Get(), nullptr, 0, {}) != common::http_post_result::kAnswered) {
      error = comm->GetErrorMsg();
      return false;
    }
    if (!ReplySucceeded(*request)) {
      error = GatewayErrorText(*request);
      return false;
    }
    // Here the whole reply data is the token, not a "token" member inside a JSON object.
    GetIGlobalVar()->SetToken(request->GetReplyData());
    GetIUserRightsService()->SetAdmin(true);
    return true;
  } catch (const std::exception& e) {
    common::LogInfoFmt("[异常]TKjywrServiceImpl.validateCaptcha：[%s]", {e.what()});
    error = e.what();
  }
  return false;
}

// Reports failures through the shared error_ object, not through an output argument, and progress
// and step go on to the post. smsId is what dzswjCheckCaptcha later needs together with the code
// the user received.
bool TKjywrServiceImpl::synSendDzswjSMS(const std::string& sjhm, const std::string& djxh, const std::string& nsrsbh,
                                        std::string& smsId, host::IProgressView* progress, int32_t step) {
  try {
    KjywrCall call = CompanyKjywrCall("0184", {{"djxh", djxh}, {"dxnr", ""}, {"sjhm", sjhm}}, djxh, nsrsbh);
    // Setting inOrder keeps the members as listed, after the serial number: yblsh, djxh, dxnr,
    // sjhm.
    call.inOrder = BodyBlanks::AfterColon;
    call.progress = progress;
    call.step = step;
    KjywrPost post = PostKjywrCall(std::move(call));
    if (!post.AnsweredLater()) {
      error_->SetMessage(post.transportError);
      return false;
    }
    // The inner try gives an unreadable reply its own message and log name, apart from failures
    // while building or sending the request.
    try {
      smsId = rtl::JsonMemberText(rtl::ParseJson(post.request->GetReplyData()), "smsId");
      return true;
    } catch (const std::exception& e) {
      error_->SetMessage(std::string("返回报文异常：") + e.what());
      LogKjywrFault("synSendDzswjSMS.ParseResponse", e);
    }
  } catch (const std::exception& e) {
    error_->SetMessage(std::string("发送短信异常：") + e.what());
    LogKjywrFault("synSendDzswjSMS", e);
  }
  return false;
}

// Checks the code only: it stores no token and grants no administrator right, unlike the company
// checks above. A true result leaves error_ untouched, so an earlier message may still be in it.
bool TKjywrServiceImpl::dzswjCheckCaptcha(const std::string& djxh, const std::string& nsrsbh,
                                          const std::string& smsCode, const std::string& smsId,
                                          host::IProgressView* progress, int32_t step) {
  try {
    KjywrCall call = CompanyKjywrCall("0185", {{"djxh", djxh}, {"smsId", smsId}, {"smsCode", smsCode}}, djxh, nsrsbh);
    // Only the body goes without yblsh; serialOnRequest keeps its default, so PostKjywrCall still
    // draws a number and sets it on the request.
    call.serialInBody = SerialInBody::None;
    call.inOrder = BodyBlanks::AfterColon;
    call.progress = progress;
    call.step = step;
    KjywrPost post = PostKjywrCall(std::move(call));
    if (!post.Answered()) {
      error_->SetMessage(post.transportError);
      return false;
    }
    if (!ReplySucceeded(*post.request)) {
      error_->SetMessage(GatewayErrorText(*post.request));
      return false;
    }
    nlohmann::json result = rtl::ParseJson(post.request->GetReplyData());
    if (rtl::JsonMemberText(result, "checkResult") == "0") return true;
    error_->SetMessage(IsExpiredCodeRefusal(rtl::JsonMemberText(result, "code")) ? std::string(kCaptchaRefused) + "。"
                                                                            : rtl::JsonMemberText(result, "message"));
  } catch (const std::exception& e) {
    error_->SetMessage(std::string("短信验证异常：") + e.what());
    LogKjywrFault("dzswjCheckCaptcha", e);
  }
  return false;
}

}  // namespace carravel
