/*
 * Fills the in-memory data set that the voucher report prints from. DefineVoucherFields has to run
 * first, because the append functions write into the fields it creates. The caller then works out
 * the annuity flag and the total over a whole voucher and passes both in with each row, since a
 * single row cannot supply them. Both append functions share SetLevyNames for the item, sub-item
 * and amount, and each record is closed with Post before the next begins.
 */
#include "velquor/payment/voucher_dataset.h"

#include <array>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "rtl/format.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"
#include "vcl/data/client_data_set.h"
#include "velquor/core/area_values.h"
#include "velquor/core/dataset_text.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"
#include "win/path.h"

namespace velquor {

namespace {

// The name is the key the append functions write by, and the size is the width given to the string
// field.
struct VoucherField {
  const char* name;
  int size;
};

// The names must match those passed to SetDatasetText below. The array length is fixed at 20, so a
// new field needs the count raised as well.
constexpr std::array<VoucherField, 20> kVoucherFields = {{{"title", 100},
                                                          {"dzsphm", 50},
                                                          {"nsrsbh", 40},
                                                          {"swjgdm", 40},
                                                          {"nsrmc", 200},
                                                          {"swjgmc", 200},
                                                          {"fkrmc", 80},
                                                          {"khyhmc", 80},
                                                          {"fkrzh", 40},
                                                          {"skxjrq_caption_jbwx", 20},
                                                          {"skxjrq_jbwx", 20},
                                                          {"skxjrq_caption_zynj", 20},
                                                          {"skxjrq_zynj", 20},
                                                          {"zsxmmc", 80},
                                                          {"zspmmc", 80},
                                                          {"yjse", 20},
                                                          {"hjje_xx", 20},
                                                          {"hjje_dx", 80},
                                                          {"bz", 600},
                                                          {"bz2", 600}}};

// A setting.ini value sits on one line, so a break is spelled out there: "a#13#10b" comes back as
// two lines.
std::string WithLineBreaksRestored(const std::string& text) {
  return rtl::StringReplace(text, "#13#10", "\r\n", rtl::ReplaceAll);
}

// By Delphi's format rules the 2 is a minimum width, while n itself brings the digit grouping and
// two decimals: 1234.5 gives "1,234.50".
std::string TwoDecimals(common::Currency amount) { return rtl::Format("%2n", {amount.ToDouble()}); }

// Call between Append and Post. The sub-item name is looked up with both codes, the item name with
// the item code alone.
void SetLevyNames(vcl::TClientDataSet& data, const nlohmann::json& row) {
  const std::string zsxm = RowZsxmDm(row);
  SetDatasetText(data, "zsxmmc", LevyItemName(zsxm, "", 0));
  SetDatasetText(data, "zspmmc", LevyItemName(zsxm, RowZspmDm(row), 1));
  SetDatasetText(data, "yjse", TwoDecimals(MemberAmount(row, "sjje")));
}

}  // namespace

VoucherRemarks ReadVoucherRemarks() {
  VoucherRemarks remarks;
  std::string folder;
  common::GetIPlatformManager()->GetSubAppFolder("M7", folder);
  const std::string file =
      win::ResolvePathFrom("AppComs\\Difference\\" + CurrentAreaCode() + "\\setting.ini", folder);
  if (!win::FileExists(file)) return remarks;
  auto funcs = common::GetIBaseFuncs();
  // The default text is passed again here because the call writes its result over the member's
  // initial value.
  funcs->ReadSetting(file, "yhdjkpz", "jbwx_bz", kDefaultJbwxRemark, remarks.jbwx);
  funcs->ReadSetting(file, "yhdjkpz", "zynj_bz", "", remarks.zynj);
  remarks.jbwx = WithLineBreaksRestored(remarks.jbwx);
  remarks.zynj = WithLineBreaksRestored(remarks.zynj);
  return remarks;
}

void DefineVoucherFields(vcl::TClientDataSet& data) {
  for (const auto& field : kVoucherFields) data.FieldDefs().Add(field.name, vcl::TFieldType::ftString, field.size);
  // Comes after the loop because the data set is created from the definitions collected there.
  data.CreateDataSet();
}

common::Currency VoucherTotal(const nlohmann::json& voucher) {
  common::Currency total;
  for (const auto& row : voucher) total = AddAmounts(total, MemberAmount(row, "sjje"));
  return total;
}

// One flagged row makes the whole voucher an annuity voucher; a voucher without rows is not one.
bool IsZynjVoucher(const nlohmann::json& voucher) {
  for (const auto& row : voucher) {
    if (MemberFlag(row, "isZynj")) return true;
  }
  return false;
}

// With "zsxmDm" empty and "zsxmdm" holding "10201" the result is "10201"; when both are filled,
// "zsxmDm" wins.
std::string RowZsxmDm(const nlohmann::json& row) {
  const std::string code = rtl::JsonMemberText(row, "zsxmDm");
  return code.empty() ? rtl::JsonMemberText(row, "zsxmdm") : code;
}

std::string RowZspmDm(const nlohmann::json& row) {
  const std::string code = rtl::JsonMemberText(row, "zspmDm");
  return code.empty() ? rtl::JsonMemberText(row, "zspmdm") : code;
}

// The total belongs to the voucher and is repeated in each of its records: rows of 100 and 50 give
// "yjse" 100.00 and 50.00, but "hjje_xx" 150.00 in both.
void AppendVoucherRecord(vcl::TClientDataSet& data, const nlohmann::json& row, bool annuity, common::Currency total,
                         const VoucherRemarks* remarks) {
  auto platform = common::GetIPlatformManager();
  std::string nsrsbh;
  std::string nsrmc;
  platform->GetNsrsbh(nsrsbh);
  platform->GetNsrmc(nsrmc);
  const std::string swjgDm = rtl::JsonMemberText(row, "zsjgDm");
  data.Append();
  SetDatasetText(data, "title", annuity ? "职业年金银行端缴费凭证" : "银行端查询缴税凭证");
  SetDatasetText(data, "dzsphm", rtl::JsonMemberText(row, "dzsphm"));
  SetDatasetText(data, "nsrsbh", nsrsbh);
  SetDatasetText(data, "swjgdm", swjgDm);
  SetDatasetText(data, "nsrmc", nsrmc);
  SetDatasetText(data, "swjgmc", TaxOfficeName(swjgDm));
  SetDatasetText(data, "fkrmc", rtl::JsonMemberText(row, "zhmc"));
  SetDatasetText(data, "khyhmc", rtl::JsonMemberText(row, "yhhbMc"));
  SetDatasetText(data, "fkrzh", rtl::JsonMemberText(row, "jkzh"));
  // The caption and date go into the pair of fields for the voucher's kind; the other pair is not
  // written.
  SetDatasetText(data, annuity ? "skxjrq_caption_zynj" : "skxjrq_caption_jbwx", annuity ? "税款限缴日期：" : "税款限缴日期");
  SetDatasetText(data, annuity ? "skxjrq_zynj" : "skxjrq_jbwx", rtl::JsonMemberText(row, "jkqx"));
  SetLevyNames(data, row);
  SetDatasetText(data, "hjje_xx", TwoDecimals(total));
  // Written from the same total as "hjje_xx", so the figure and the amount in words agree.
  SetDatasetText(data, "hjje_dx", common::TCommonUtils::AmountToCapital(total.ToDouble()));
  if (remarks != nullptr) SetDatasetText(data, annuity ? "bz2" : "bz", annuity ? remarks->zynj : remarks->jbwx);
  data.Post();
}

// Leaves the other seventeen fields unwritten, title, taxpayer and total among them.
void AppendAnnuityVoucherRecord(vcl::TClientDataSet& data, const nlohmann::json& row) {
  data.Append();
  SetLevyNames(data, row);
  data.Post();
}

}  // namespace velquor
