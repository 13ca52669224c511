// Company logins and declaration passwords: a passed login hands the gateway's token to the global
// variables and makes the current user the company's administrator. Each operation starts by emptying
// its error text, so that a call that passes never shows an earlier failure.
#include <exception>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/gateway_request.h"
#include "carravel/system/kjywr_call.h"
#include "carravel/system/kjywr_service.h"
#include "carravel/system/kjywr_tables.h"
#include "carravel/system/server_fault_texts.h"
#include "carravel/transport/crypto/rsa_str_encrypt.h"
#include "common/log.h"
#include "common/password_digest.h"
#include "common/service_accessors.h"
#include "rtl/exception.h"
#include "rtl/json_member_text.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

constexpr char kNotWhiteListed[] = "您选择的税号未经认证不能登录Dorrance，如有疑问请去税务大厅咨询。";

// The payer kind sent with the password calls: "3" in the employer edition, "5" in any other.
std::string Jfrlxdm() { return IsEmployerEdition() ? "3" : "5"; }

// The area belongs to the application code it is paired with: "M8" in area "51" gives "0", but
// "M8" in area "3302" gives "1".
std::string Jybz() {
  const std::string app = CurrentAppCode();
  const std::string area = CurrentAreaCode();
  return (app == "M8" && area == "51") || (app == kEmployerAppCode && area == "3302") ? "0" : "1";
}

void BecomeAdministrator() { GetIUserRightsService()->SetAdmin(true); }

// Text that is not JSON raises before SetToken is reached, so the token held so far stays.
void StoreTokenOf(const std::string& data) {
  GetIGlobalVar()->SetToken(rtl::JsonMemberText(rtl::ParseJson(data), "token"));
}

// The RSA text of the djxh without line feeds; empty when the encryptor cannot give one.
std::string EncryptedDjxh(const std::string& djxh) {
  std::string encrypted;
  // Only rtl::Exception is turned into an empty text here; any other exception goes on to the
  // handler of loginCA.
  try {
    TRSAStrEncrypt encryptor;
    if (!encryptor.RSAStringEncrypt(djxh, encrypted)) return "";
  } catch (const rtl::Exception&) {
    return "";
  }
  return rtl::StringReplace(encrypted, "\n", "", rtl::ReplaceAll);
}

}  // namespace

// The password is digested, sent with task "0024", and the JSON reply gives the mark for a
// temporary password and the token. The rights are raised last, so that a failure at any earlier
// step leaves the user's rights as they were.
bool TKjywrServiceImpl::loginSBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& password,
                                   bool& temporaryPassword, std::string& error) {
  KjywrTraced traced("loginSBPwd");
  error.clear();
  temporaryPassword = false;
  std::string digest;
  // A password that gets no digest ends the login before anything is sent, with the error text
  // that DigestOrRefuse was given to fill.
  if (!common::DigestOrRefuse(password, digest, error)) return false;
  try {
    KjywrPost post = PostKjywrCall(CompanyKjywrCall("0024",
                                               {{"djxh", djxh},
                                                {"nsrsbh", nsrsbh},
                                                {"jybz", Jybz()},
                                                {"sbmm", digest},
                                                {"jfrlxdm", Jfrlxdm()}},
                                               djxh, nsrsbh));
    if (!post.AnsweredLater()) {
      error = post.transportError;
      return false;
    }
    // A reply that cannot be read passes no login: nothing says the password was right.
    nlohmann::json data = rtl::ParseJson(post.request->GetReplyData());
    // Only the text "0" marks a temporary password; any other value counts as a permanent one.
    temporaryPassword = rtl::JsonMemberText(data, "sflsmm") == "0";
    GetIGlobalVar()->SetToken(rtl::JsonMemberText(data, "token"));
    BecomeAdministrator();
    return true;
  } catch (const std::exception& e) {
    // The flag may already be set when storing the token raises, and a failed login must not
    // report a temporary password.
    temporaryPassword = false;
    error = kSystemFault;
    LogKjywrFault("loginSBPwd", e);
  }
  return false;
}

// The common path of modifySBPwd, verifySBPwd and setSbmm. They empty the error text themselves
// before making their digests, so it is not emptied here, and a new caller has to do the same. The
// routine name is used both for the trace and for the log.
bool TKjywrServiceImpl::PasswordCall(const char* routine, const std::string& taskId, nlohmann::ordered_json body,
                                     const std::string& djxh, const std::string& nsrsbh, std::string& error) {
  KjywrTraced traced(routine);
  try {
    KjywrPost post = PostKjywrCall(CompanyKjywrCall(taskId, std::move(body), djxh, nsrsbh));
    // The gateway's acceptance is the whole answer; the data of the reply is not read.
    if (post.AnsweredLater()) return true;
    error = post.transportError;
  } catch (const std::exception& e) {
    error = kSystemFault;
    LogKjywrFault(routine, e);
  }
  return false;
}

bool TKjywrServiceImpl::modifySBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& oldPassword,
                                    const std::string& newPassword, std::string& error) {
  error.clear();
  // An empty old password travels empty: the company had none.
  std::string oldDigest, newDigest;
  if (!oldPassword.empty() && !common::DigestOrRefuse(oldPassword, oldDigest, error)) return false;
  // Both digests exist before the call is made, so a new password that is refused sends nothing.
  // Unlike the old one, it may not skip the digest by being empty.
  if (!common::DigestOrRefuse(newPassword, newDigest, error)) return false;
  return PasswordCall("modifySBPwd", "0025",
                      {{"djxh", djxh},
                       {"oldsbmm", oldDigest},
                       {"newsbmm", newDigest},
                       {"jfrlxdm", Jfrlxdm()}},
                      djxh, nsrsbh, error);
}

// This only checks the password: no token is stored and the user's rights stay as they are, unlike
// loginSBPwd.
bool TKjywrServiceImpl::verifySBPwd(const std::string& djxh, const std::string& nsrsbh, const std::string& password,
                                    std::string& error) {
  error.clear();
  std::string digest;
  if (!common::DigestOrRefuse(password, digest, error)) return false;
  return PasswordCall("verifySBPwd", "0026", {{"djxh", djxh}, {"sbmm", digest}, {"jfrlxdm", Jfrlxdm()}}, djxh, nsrsbh,
                      error);
}

bool TKjywrServiceImpl::setSbmm(const std::string& djxh, const std::string& nsrsbh, const std::string& password,
                                std::string& error) {
  error.clear();
  std::string digest;
  if (!common::DigestOrRefuse(password, digest, error)) return false;
  // The digest travels as "data", without an old password and without the payer kind that
  // modifySBPwd sends.
  return PasswordCall("setSbmm", "0142", {{"djxh", djxh}, {"data", digest}}, djxh, nsrsbh, error);
}

// The return value says whether the question was answered, and exists holds the answer. A company
// without a password gives true with exists false, so callers have to look at both.
bool TKjywrServiceImpl::sfczSbmm(const std::string& djxh, const std::string& nsrsbh, bool& exists,
                                 std::string& error) {
  KjywrTraced traced("sfczSbmm");
  error.clear();
  exists = false;
  try {
    KjywrPost post = PostKjywrCall(CompanyKjywrCall("0141", {{"djxh", djxh}}, djxh, nsrsbh));
    if (!post.AnsweredLater()) {
      error = post.transportError;
      return false;
    }
    // Compared exactly: any reply other than "Y" means that there is no password.
    exists = post.request->GetReplyData() == "Y";
    return true;
  } catch (const std::exception& e) {
    error = kSystemFault;
    LogKjywrFault("sfczSbmm", e);
  }
  return false;
}

// Raises the rights like the other logins but takes no token from the reply, so the one in the
// global variables stays.
bool TKjywrServiceImpl::loginByWtmm_JS(const std::string& djxh, const std::string& password, std::string& error) {
  error.clear();
  try {
    std::string requestPassword;
    // The text produced here is what goes into the body, in place of the digest used by the
    // declaration password calls.
    common::GetIBaseFuncs()->RequestPassword(password, requestPassword);
    KjywrPost post = PostKjywrCall(KjywrCall{.taskId = "0029",
                                             .body = {{"djxh", djxh}, {"password", requestPassword}},
                                             .serialInBody = SerialInBody::None,
                                             .serialOnRequest = false,
                                             .inOrder = BodyBlanks::None});
    // A call without a serial number is judged in two steps in these files: Answered covers the
    // transport, then ReplySucceeded covers the gateway's own result. The calls with a serial
    // number use AnsweredLater.
    if (!post.Answered()) {
      error = post.transportError;
      return false;
    }
    if (!ReplySucceeded(*post.request)) {
      error = GatewayErrorText(*post.request);
      return false;
    }
    BecomeAdministrator();
    return true;
  } catch (const std::exception& e) {
    error = kSystemFault;
    LogKjywrFault("loginByWtmm_JS", e);
  }
  return false;
}

// The djxh goes encrypted into the body, while the call itself gets it plain together with the
// nsrsbh.
bool TKjywrServiceImpl::loginCA(const std::string& djxh, const std::string& nsrsbh, std::string& error) {
  KjywrTraced traced("loginCA");
  error.clear();
  try {
    KjywrPost post = PostKjywrCall(KjywrCall{.taskId = "0064",
                                             .body = {{"djxh", EncryptedDjxh(djxh)}},
                                             .serialInBody = SerialInBody::None,
                                             .serialOnRequest = false,
                                             .djxh = djxh,
                                             .nsrsbh = nsrsbh});
    if (!post.Answered()) {
      error = post.transportError;
      return false;
    }
    if (!ReplySucceeded(*post.request)) {
      error = post.request->GetErrorMessage();
      return false;
    }
    // Here the whole reply data is the token, not a member of a JSON object as in loginSBPwd, so
    // it must not be parsed.
    GetIGlobalVar()->SetToken(post.request->GetReplyData());
    BecomeAdministrator();
    return true;
  } catch (const std::exception& e) {
    error = kSystemFault;
    LogKjywrFault("loginCA", e);
  }
  return false;
}

// The list is asked only outside the employer edition and in area "13"; everyone else passes
// without a call. When the call is made, a failure of any kind returns false, so a company gets
// through only by an explicit yes.
bool TKjywrServiceImpl::inWhiteList(const std::string& djxh, const std::string& nsrsbh, std::string& error) {
  KjywrTraced traced("inWhiteList");
  error.clear();
  if (IsEmployerEdition() || !rtl::SameText(CurrentAreaCode(), "13")) return true;
  try {
    KjywrPost post = PostKjywrCall(CompanyKjywrCall("0073", {{"djxh", djxh}}, djxh, nsrsbh));
    if (!post.AnsweredLater()) {
      error = post.transportError;
      return false;
    }
    common::TRequest& reply = *post.request;
    if (!ReplySucceeded(reply)) {
      error = reply.GetErrorMessage();
      return false;
    }
    // Only "1" lets the company in; a successful reply with other data is a refusal.
    if (reply.GetReplyData() == "1") return true;
    const std::string message = reply.GetErrorMessage();
    // The gateway's own message is preferred. An absent one can arrive as the text "null", which
    // must not be shown to the user, so the fixed text takes its place as it does for an empty
    // one.
    error = message.empty() || message == "null" ? std::string(kNotWhiteListed) : message;
  } catch (const std::exception& e) {
    error = kSystemFault;
    LogKjywrFault("inWhiteList", e);
  }
  return false;
}

// There is no error parameter: failures are appended to the service's error message, as in
// syncBind and isKXLogin. The nsrsbh travels as "creditCode" in the nested "data" object.
bool TKjywrServiceImpl::syncAccountLogin(const std::string& djxh, const std::string& nsrsbh,
                                         const std::string& username, const std::string& password,
                                         host::IProgressView* progress) {
  KjywrTraced traced("syncAccountLogin");
  bool result = false;
  try {
    KjywrCall call = CompanyKjywrCall("0225",
                                 {{"djxh", djxh},
                                  {"data",
                                   {{"username", username},
                                    {"creditCode", nsrsbh},
                                    {"relatedType", "08"},
                                    {"password", password}}}},
                                 djxh, nsrsbh);
    // CompanyKjywrCall is not given the progress, so it is set on the finished call before that is
    // moved away.
    call.progress = progress;
    KjywrPost post = PostKjywrCall(std::move(call));
    if (!post.AnsweredLater()) {
      AppendErrorMessage(post.transportError);
      return false;
    }
    result = true;
    StoreTokenOf(post.request->GetReplyData());
    BecomeAdministrator();
  } catch (const std::exception& e) {
    AppendErrorMessage(e.what());
    LogKjywrFault("syncAccountLogin", e);
  }
  return result;
}

// Sends the identity card together with the nsrsbh as "uniqueIdentity". Neither the token nor the
// user's rights change; the return value only says whether the gateway accepted the binding.
bool TKjywrServiceImpl::syncBind(const std::string& djxh, const std::string& nsrsbh, const std::string& idCardType,
                                 const std::string& idCard, host::IProgressView* progress) {
  KjywrTraced traced("syncBind");
  try {
    KjywrCall call = CompanyKjywrCall("0226",
                                 {{"djxh", djxh},
                                  {"data",
                                   {{"uniqueIdentity", nsrsbh},
                                    {"idCardType", idCardType},
                                    {"idCard", idCard},
                                    {"relatedType", "08"}}}},
                                 djxh, nsrsbh);
    call.progress = progress;
    KjywrPost post = PostKjywrCall(std::move(call));
    if (post.AnsweredLater()) return true;
    AppendErrorMessage(post.transportError);
  } catch (const std::exception& e) {
    AppendErrorMessage(e.what());
    LogKjywrFault("syncBind", e);
  }
  return false;
}

// As in sfczSbmm, the return value says whether an answer came and allowed holds the answer; a
// plain no is true with allowed false. The caller's data text goes into the body as it is.
bool TKjywrServiceImpl::isKXLogin(const std::string& djxh, const std::string& data, bool& allowed,
                                  host::IProgressView* progress) {
  KjywrTraced traced("isKXLogin");
  allowed = false;
  try {
    KjywrPost post = PostKjywrCall(KjywrCall{.taskId = "0227",
                                             .body = {{"djxh", djxh}, {"data", data}},
                                             .serialInBody = SerialInBody::None,
                                             .serialOnRequest = false,
                                             .progress = progress});
    if (!post.Answered()) {
      AppendErrorMessage(post.transportError);
      return false;
    }
    if (!ReplySucceeded(*post.request)) {
      AppendErrorMessage(post.request->GetErrorMessage());
      return false;
    }
    allowed = post.request->GetReplyData() == "Y";
    return true;
  } catch (const std::exception& e) {
    AppendErrorMessage(e.what());
    LogKjywrFault("isKXLogin", e);
  }
  return false;
}

}  // namespace carravel
