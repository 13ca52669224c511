#pragma once
// The request that opens the bank's payment page for a bank-side payment voucher: its parameters in
// their fixed order, a SHA-1 signature over their values and the merchant key, and the URL.

#include <string>
#include <vector>

namespace velquor {

struct OnlineBankParam {
  std::string name;
  std::string value;
};

// The parameters from "payerRegistrationCode" to "timestamp", in the order of the URL and the signature.
std::vector<OnlineBankParam> OnlineBankParams(const std::string& nsrsbh, const std::string& dzsphm,
                                              const std::string& zsjgdm, const std::string& merId,
                                              const std::string& reqMsgId, const std::string& timestamp);

// 40 lower-case hex digits: SHA-1 of the values' GBK bytes, without separators, followed by the key.
std::string SignOnlineBankRequest(const std::vector<OnlineBankParam>& params, const std::string& merKey);

// yldz, "?" unless it already ends in one, the parameters and "sign", values percent-encoded so that a
// value holding "&" or "=" cannot add a parameter (plain letters and digits come out unchanged). False
// (url empty) when yldz is not an http or https address.
bool BuildOnlineBankUrl(const std::string& yldz, const std::vector<OnlineBankParam>& params,
                        const std::string& sign, std::string& url);

}  // namespace velquor
