#pragma once
// The report data of bank-side vouchers: one record per arrears row with the twenty fields the voucher
// templates read, in their order, and the remarks the area keeps in its setting.ini.

#include <string>

#include <nlohmann/json.hpp>

#include "common/currency.h"

namespace vcl {
class TClientDataSet;
}

namespace velquor {

inline constexpr char kVoucherDatasetName[] = "frxDBDatasetYhjkpz";
inline constexpr char kDefaultJbwxRemark[] = "请在税款限缴日期前缴费，逾期必须重新打印后才能缴费！";

struct VoucherRemarks {
  std::string jbwx = kDefaultJbwxRemark;
  std::string zynj;
};

// From "AppComs\Difference\<area>\setting.ini", section "yhdjkpz"; the defaults without the file.
VoucherRemarks ReadVoucherRemarks();

// The fields, created empty.
void DefineVoucherFields(vcl::TClientDataSet& data);
// The sum of the rows' "sjje".
common::Currency VoucherTotal(const nlohmann::json& voucher);
// Any row is an occupational-annuity row.
bool IsZynjVoucher(const nlohmann::json& voucher);

// One record for the row on the normal template; remarks null leaves both remarks empty (a basic voucher
// in a PDF of its own).
void AppendVoucherRecord(vcl::TClientDataSet& data, const nlohmann::json& row, bool annuity, common::Currency total,
                         const VoucherRemarks* remarks);
// One record of an annuity voucher on the annuity template: item, sub-item and amount only.
void AppendAnnuityVoucherRecord(vcl::TClientDataSet& data, const nlohmann::json& row);

// The levy item and sub-item codes, the lower-case keys read when the first are empty.
std::string RowZsxmDm(const nlohmann::json& row);
std::string RowZspmDm(const nlohmann::json& row);

}  // namespace velquor
