#pragma once
// The body coding of gateway requests and replies, by the four coding words of a task. Request:
// "GZIP" (any case) gzips; "AES" enciphers (aes_cbc.h) and Base64-codes. Reply: "AES" takes the text
// between the first and last character (the quotes), Base64-decodes and deciphers; "GZIP" then gunzips,
// at most kGunzipLimit bytes. Other words leave the bytes as they are. The host's "BASIC" file cipher
// is not coded here.

#include <string>
#include <string_view>

#include "carravel/transport/crypto/aes_cbc.h"

namespace carravel {

struct BodyCoding {
  std::string responseZip;
  std::string responseEncryption;
  std::string requestEncryption;
  std::string requestZip;
};

std::string EncodeRequestBody(std::string_view body, const BodyCoding& coding, const AesKey& key);

// Why a reply could not be decoded: the text for the caller, and the line for the log (no reply bytes
// in either).
struct ReplyFailure {
  std::string text;
  std::string logLine;
};

// What the user reads when a reply is refused for its size: more than rtl::kMaxOutsideBytes received, or
// gzip data that unpacks to more than kGunzipLimit bytes.
inline constexpr char kReplyTooLargeText[] = "反馈报文过大（超过256MB），已拒收！";

// The reply's bytes (UTF-8 text); false with failure set: "反馈报文为空" for no bytes, kReplyTooLargeText
// when the gzip data unpacks past the limit (unpacking stops there), "反馈报文解压失败！" when gunzip fails
// otherwise (also for a reply that deciphers to nothing: one that is no quoted Base64 text). A cipher
// whose length is no whole number of blocks raises rtl::EConvertError ("Invalid buffer size for
// decryption").
bool DecodeReplyBody(std::string_view reply, const BodyCoding& coding, const AesKey& key, std::string& text,
                     ReplyFailure& failure);

}  // namespace carravel
