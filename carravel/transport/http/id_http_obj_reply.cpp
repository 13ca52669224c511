// Decoding a gateway reply by the response coding words, after its copy is kept as received.

#include "carravel/transport/gateway_body.h"
#include "carravel/transport/http/id_http_obj.h"
#include "common/log.h"
#include "rtl/base64.h"
#include "rtl/strings.h"

namespace carravel {

bool TIdHttpObj::DealResponseStream(std::string_view bytes, const std::string& logFileName,
                                    const std::string& responseEncryption, const std::string& responseZip,
                                    std::string& reply) {
  try {
    if (bytes.empty()) {
      SetLastError(1, "反馈报文为空");
      return false;
    }
    if (!logFileName.empty()) WriteCopyFile("Response", logFileName, bytes);
    BodyCoding coding{responseZip, responseEncryption, "", ""};
    // The reply as received is read in place; only the host's file cipher makes a new text of it.
    std::string deciphered;
    std::string_view coded = bytes;
    if (rtl::SameText(responseEncryption, "BASIC")) {
      // The quoted Base64 text through the host's file cipher; the gzip step follows as for AES.
      const std::string cipher = bytes.size() > 2 ? rtl::Base64Decode(bytes.substr(1, bytes.size() - 2)).value_or("") : "";
      if (cipher.empty() || !BasicDecrypt(cipher, deciphered)) {
        common::LogError("[TIdHttpObj.Post] 反馈报文解密失败。");
        SetLastError(1, "反馈报文解密失败！");
        return false;
      }
      coding.responseEncryption.clear();
      coded = deciphered;
    }
    ReplyFailure failure;
    if (!DecodeReplyBody(coded, coding, key_, reply, failure)) {
      common::LogError(failure.logLine);
      SetLastError(1, failure.text);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    common::LogError(std::string("[DealResponseStream]异常：") + e.what());
    return false;
  }
}

}  // namespace carravel
