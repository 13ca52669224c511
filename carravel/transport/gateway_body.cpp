#include "carravel/transport/gateway_body.h"

#include <optional>

#include "carravel/core/gzip_text.h"
#include "rtl/base64.h"
#include "rtl/exception.h"
#include "rtl/strings.h"

namespace carravel {

namespace {

bool IsGzip(const std::string& word) { return rtl::SameText(word, "GZIP"); }
bool IsAes(const std::string& word) { return rtl::SameText(word, "AES"); }

// The bytes of the Base64 text between the reply's first and last characters (its quotes): none for a
// text whose length is no positive multiple of four; for one with characters outside the alphabet, as
// many zero bytes as it stands for, bytes of no defined value that the steps after refuse as any such.
std::string CipherOf(std::string_view reply) {
  const std::string_view inner = reply.size() >= 2 ? reply.substr(1, reply.size() - 2) : std::string_view();
  if (inner.empty() || inner.size() % 4 != 0) return "";
  if (std::optional<std::string> bytes = rtl::Base64Decode(inner)) return std::move(*bytes);
  const size_t padding = inner.ends_with("==") ? 2 : inner.ends_with('=') ? 1 : 0;
  return std::string(inner.size() / 4 * 3 - padding, '\0');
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
    deciphered = AesDecrypt(CipherOf(reply), key);
    packed = deciphered;
  }
  if (!IsGzip(coding.responseZip)) {
    text = packed;
    return true;
  }
  try {
    // Nothing deciphered is no gzip data either.
    if (packed.empty()) throw rtl::EConvertError("No gzip data");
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
