#pragma once
// The reports of electronic payment vouchers: the dataset "myDataSet" of one voucher's lines with the
// memos filled from the voucher, and the dataset "frxDBDataset_4403" that carries every voucher of a
// print line by line with the voucher's texts repeated in each record.

#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "velquor/certificate/certificate_report_data.h"

namespace velquor {

inline constexpr char kVoucherDataSet[] = "myDataSet";
inline constexpr char kVoucherPreviewDataSet[] = "frxDBDataset_4403";

// The company the vouchers are for.
struct VoucherCompany {
  std::string nsrsbh;
  std::string nsrmc;
};
VoucherCompany CurrentVoucherCompany();

std::span<const ReportTextField> VoucherLineFields();
std::span<const ReportTextField> VoucherPreviewFields();
// One record per line of the voucher, members named as VoucherLineFields.
nlohmann::json VoucherLineRows(const nlohmann::json& voucher);
// One record per line of every voucher in order, members named as VoucherPreviewFields.
nlohmann::json VoucherPreviewRows(const nlohmann::json& vouchers, const VoucherCompany& company);
// The text of a voucher memo of the template; false for a memo that is not one of the voucher's.
bool VoucherMemoText(const std::string& memo, const nlohmann::json& voucher, const VoucherCompany& company,
                     std::string& text);

}  // namespace velquor
