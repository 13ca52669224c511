#pragma once
// The data of the printed refund application form "社会保险费退费申请表": the detail lines of its dataset
// and the texts of its named objects, from the application and its detail rows.

#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace vcl {
class TClientDataSet;
}

namespace velquor {

// The report's name of the detail dataset.
inline constexpr char kRefundFormDataset[] = "dsMain";
// A form shows at least this many detail lines; empty ones fill it up.
inline constexpr int kRefundFormMinimumLines = 4;

// The nine text fields of the dataset, created empty.
void DefineRefundFormFields(vcl::TClientDataSet& data);
// One record per detail (numbered from 1), then empty records up to the minimum.
void AppendRefundFormLines(vcl::TClientDataSet& data, const nlohmann::json& details);
// The memo texts by object name: applicant, taxpayer id, unit number, the two sums in figures and in
// capitals, the reason. Amounts that are no plain decimal count as 0.
std::map<std::string, std::string> RefundFormTexts(const nlohmann::json& application, const nlohmann::json& details);
// The name of the tick picture the application's "ttsjlxDm" asks for ("picHsjstf" for "03", "picWstf" for
// "04"); "" for any other value.
std::string RefundFormTickedBox(const nlohmann::json& application);

}  // namespace velquor
