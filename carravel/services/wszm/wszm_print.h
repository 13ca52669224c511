#pragma once
// The print document of one certificate that the gateway seals ("0104"): an XML document, root "root",
// one element per field with its caption ("node-name") and tag ("node-code"), then the detail rows under
// "ITEM_1S".

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace carravel::wszm {

// The document's UTF-8 text for the certificate (a row of the issue or re-print with its "mxlb"), the
// tax office's name and the print count. rtl::Exception when the certificate has no "mxlb" array.
std::string PrintDocument(const nlohmann::json& certificate, const std::string& swjgmc, const std::string& dycs);

// "(第" + the integer part of dycs (1 when it is no number) + "次打印)".
std::string PrintCountText(const std::string& dycs);

}  // namespace carravel::wszm
