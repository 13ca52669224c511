/*
 * Builds the signed URL of a bank payment request. One parameter vector feeds both the signature
 * and the query, so their order agrees. The signature is computed first and handed to the URL
 * builder, which appends it last.
 */
#include "velquor/core/online_bank_request.h"

#include "host/url_encoding.h"
#include "rtl/digest.h"
#include "rtl/encoding.h"
#include "rtl/hex.h"
#include "rtl/strings.h"

namespace velquor {

namespace {
bool IsWebAddress(const std::string& address) {
  const std::string lower = rtl::LowerCase(address);
  for (const char* scheme : {"https://", "http://"}) {
    const std::string prefix = scheme;
    if (lower.size() > prefix.size() && lower.rfind(prefix, 0) == 0) return true;
  }
  return false;
}
}  // namespace

std::vector<OnlineBankParam> OnlineBankParams(const std::string& nsrsbh, const std::string& dzsphm,
                                              const std::string& zsjgdm, const std::string& merId,
                                              const std::string& reqMsgId, const std::string& timestamp) {
  return {{"payerRegistrationCode", nsrsbh},
          {"payableVoucherNo", dzsphm},
          {"taxAuthorityCode", zsjgdm},
          {"merId", merId},
          {"reqMsgId", reqMsgId},
          {"payPlatformId", "6"},
          {"payPlatformCode", "mirex"},
          {"payWay", "2"},
          {"timestamp", timestamp}};
}

std::string SignOnlineBankRequest(const std::vector<OnlineBankParam>& params, const std::string& merKey) {
  std::string text;
  // Names are left out and values go in unencoded; percent-encoding happens only in the URL.
  // Reordering the parameters therefore changes the signature.
  for (const OnlineBankParam& param : params) text += param.value;
  text += merKey;
  return rtl::HexLower(rtl::Sha1(rtl::Utf8ToGbkLossy(text)));
}

bool BuildOnlineBankUrl(const std::string& yldz, const std::vector<OnlineBankParam>& params,
                        const std::string& sign, std::string& url) {
  url.clear();
  if (!IsWebAddress(yldz)) return false;
  url = yldz;
  // back() needs a non-empty string, which the address check has already ensured.
  if (url.back() != '?') url += '?';
  bool first = true;
  for (const OnlineBankParam& param : params) {
    url += (first ? "" : "&") + param.name + "=" + host::PercentEncode(param.value);
    first = false;
  }
  url += "&sign=" + host::PercentEncode(sign);
  return true;
}

}  // namespace velquor
