#pragma once
// 打印 of the management view in area "22": a refund by tax receipt printed as the form
// "社会保险费退费申请表" (our own template under the sub-application's Templates\print), sealed by the tax
// office, and written under the name the user picks. The PDF is built in the user's private temporary
// folder (0600) and removed on every path; the chosen file is created only after the seal and never
// replaces a file, also one that appeared while the form was made.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor {

inline constexpr char kRefundFormTemplate[] = "Templates\\print\\社会保险费退费申请表.fr3";
inline constexpr char kRefundFormSealKeyword[] = "税务机关（公章）";

// The whole operation on a row of the management view; every failure is told in one warning.
void PrintRefundApplication(const nlohmann::json& application);

// Fills the template with the application and its stored details and writes the PDF to path; false with
// the message ("缺少文件：", "加载打印模板失败：", "生成PDF失败：").
bool BuildRefundFormPdf(const std::string& path, const nlohmann::json& application, std::string& error);

// Seals the PDF in place: the national seal over the office's chain when "zjdzqz" is on, else in area "22"
// the office's seal id from the gateway; error says why it failed.
bool SealRefundFormPdf(const std::string& path, const std::string& swjgDm, std::string& error);

}  // namespace velquor
