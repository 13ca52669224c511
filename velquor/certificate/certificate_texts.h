#pragma once
// The texts a tax-payment certificate prints besides its detail lines: the QR code's content, the print
// count line, and which areas print the tax office's seal picture instead of (or before) an e-seal.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

// The area code padded on the right with "0" to six characters (4403 gives 440300).
std::string PaddedAreaCode(const std::string& areaCode);

// URL, the area code padded on the right with "0" to six characters, the certificate's serial number,
// the taxpayer id and the total amount without any "," joined by ","; then ",null".
std::string CertificateQrText(const std::string& url, const std::string& areaCode, const nlohmann::json& certificate);

// "第 " + count + " 次打印        妥善保存": a count that reads as a number other than -1 printed as a whole
// number (the fraction cut off), any other text unchanged.
std::string PrintCountLine(const std::string& dycs);

// The areas whose certificates print the office's seal picture (unless every area seals electronically).
bool AreaPrintsSealPicture(const std::string& areaCode);

}  // namespace velquor
