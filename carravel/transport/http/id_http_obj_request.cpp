// Building a gateway request: the facts gathered from the host, the company (company_facts.h) and the
// global variables, the header set written into the engine in its order, the body coded and its copy kept.

#include <utility>

#include "carravel/core/carravel_accessors.h"
#include "carravel/core/company_facts.h"
#include "carravel/core/gzip_text.h"
#include "carravel/transport/gateway/gateway_copies.h"
#include "carravel/transport/gateway_request_coding.h"
#include "carravel/transport/http/id_http_obj.h"
#include "carravel/transport/http/id_http_obj_origin.h"
#include "carravel/transport/http/zb_tls_http.h"
#include "common/host_window.h"
#include "common/log.h"
#include "rtl/base64.h"
#include "rtl/clock.h"
#include "rtl/exception.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

// Passed to BuildGatewayRequest as its digest function; the result stays empty if the host writes
// nothing into it.
std::string HostDigest(const std::string& text) {
  std::string digest;
  common::GetIBaseFuncs()->DigestText(text, digest);
  return digest;
}

std::string SubAppVersion() {
  std::string version;
  common::GetIPlatformManager()->GetSubAppVersion(common::GetSubAppCodeOfModule(), version);
  return version;
}

}  // namespace

GatewayRequest TIdHttpObj::BuildRequest(const std::string& url, const std::string& body,
                                        const std::string& sequenceId) {
  // A key failure kept from earlier stops the request here. The throw reaches the outer handler of
  // PostByJson or AsynPostByJson, which stores it with code -1.
  if (!keyFailure_.empty()) throw rtl::Exception(keyFailure_);
  GatewayRequestFacts facts;
  facts.url = url;
  facts.body = body;
  facts.coding = s_.coding;
  facts.dateMs = GatewayDateNow();
  facts.sequenceId = sequenceId;
  facts.appId = appId_;
  facts.secret = secret_;
  facts.key = key_;
  facts.cookie = cookie_;
  CompanyFacts company = CurrentCompanyFacts();
  facts.djxh = std::move(company.djxh);
  facts.nsrsbh = std::move(company.nsrsbh);
  facts.swjgdm = std::move(company.swjgdm);
  facts.bsrxm = std::move(company.bsrxm);
  facts.version = SubAppVersion();
  const auto globals = GetIGlobalVar();
  facts.mac = globals->GetMac();
  facts.token = globals->GetToken();
  return BuildGatewayRequest(facts, &HostDigest);
}

// Leaves the engine ready to post and returns the body to send; an empty result tells the caller
// to stop. The new sequence id goes back as well, because the caller names the reply's copy with
// it, as the request's copy is named here.
std::string TIdHttpObj::PrepareGatewayRequest(const std::string& url, const std::string& body,
                                              std::string& sequenceId) {
  ClearLastError();
  s_.responseCode = 0;
  sequenceId = NewSequenceId();
  const GatewayRequest request = BuildRequest(url, body, sequenceId);
  auto& headers = engine_->Request().CustomHeaders;
  // Clearing drops what an earlier call left in the engine, such as the Cookie line of FilePost or
  // the form headers, which would otherwise go out with this request.
  headers.Clear();
  headers.FoldLines = false;
  for (const std::string& line : request.headerLines) headers.Add(line);
  engine_->Request().Method = "POST";
  engine_->Request().ContentType = "application/json";
  // Recorded once the engine holds the gateway's headers, so DropForeignGatewayHeaders knows their
  // server even when the coding below fails.
  gatewayOrigin_ = UrlOrigin(url);
  const std::string coded = GetEncryptStr(body, request.codedBody);
  // The copy holds the coded text as it is sent, not the plain body.
  if (!coded.empty()) WriteCopyFile("Request", CopyFileName(rtl::Now(), true, url, sequenceId), coded);
  return coded;
}

// The body as posted: codedByAes already holds it unless the host's file cipher ("BASIC") codes it.
std::string TIdHttpObj::GetEncryptStr(const std::string& body, const std::string& codedByAes) {
  try {
    if (!rtl::SameText(s_.coding.requestEncryption, "BASIC")) return codedByAes;
    // Zip comes before the cipher because a reply is undone in the reverse order: Base64, cipher,
    // then gzip.
    const std::string zipped = rtl::SameText(s_.coding.requestZip, "GZIP") ? GzipBytes(body) : body;
    std::string cipher;
    if (!BasicEncrypt(zipped, cipher)) {
      common::LogError("[TIdHttpObj.Post] 请求报文加密失败。");
      SetLastError(1, "请求报文加密失败！");
      return "";
    }
    return rtl::Base64Encode(cipher);
  } catch (const std::exception& e) {
    common::LogError(std::string("[GetEncryptStr]") + e.what());
    return "";
  }
}

}  // namespace carravel
