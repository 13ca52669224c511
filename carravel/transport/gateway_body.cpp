#include "carravel/transport/gateway_body.h"


#include "carravel/core/gzip_text.h"
#include "rtl/base64.h"
#include "rtl/exception.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

bool IsGzip(const std::string& word) { return rtl::SameText(word, "GZIP"); }
bool IsAes(const std::string& word) { return rtl::SameText(word, "AES"); }

// The Base64 text between the reply's quotes, deciphered; false when either step fails.
bool Decipher(std::string_view reply, const AesKey& key, std::string& bytes) {
  if (reply.size() < 2) return false;
  const std::string_view inner = reply.substr(1, reply.size() - 2);
  const std::string cipher = rtl::Base64Decode(inner).value_or("");
  if (cipher.empty()) return false;
  try {
    bytes = AesDecrypt(cipher, key);
  } catch (const rtl::Exception&) {
    return false;
  }
  return true;
}

}  // namespace

std::string EncodeRequestBody(std::string_view body, const BodyCoding& coding, const AesKey& key) {
  std::string bytes = IsGzip(coding.requestZip) ? GzipBytes(body) : std::string(body);
  if (IsAes(coding.requestEncryption)) bytes = rtl::Base64Encode(AesEncrypt(bytes, key));
  return bytes;
}

bool DecodeReplyBody(std::string_view reply, const BodyCoding& coding, const AesKey& key, std::string& text,
                     ReplyFailure& failure) {
  if (reply.empty()) {
    failure = {"反馈报文为空", "[TIdHttpObj.Post] 反馈报文为空。"};
    return false;
  }
  // Each step reads the one before in place: only its result is a new text.
  std::string deciphered;
  std::string_view packed = reply;
  if (IsAes(coding.responseEncryption)) {
    if (!Decipher(reply, key, deciphered)) {
      failure = {"反馈报文解密失败！", "[TIdHttpObj.Post] 反馈报文解密失败。"};
      return false;
    }
    packed = deciphered;
  }
  if (!IsGzip(coding.responseZip)) {
    text = packed;
    return true;
  }
  try {
    std::string unpacked = GunzipBytes(packed);
    text = std::move(unpacked);
  } catch (const common::EGzipTooLarge&) {
    failure = {kReplyTooLargeText,
               "[TIdHttpObj.Post] 反馈报文解压后超过" + std::to_string(kGunzipLimit) + "字节，已拒收。"};
    return false;
  } catch (const rtl::Exception& error) {
    failure = {"反馈报文解压失败！", std::string("[TIdHttpObj.Post] 反馈报文解压失败。") + error.what()};
    return false;
  }
  return true;
}

}  // namespace carravel
