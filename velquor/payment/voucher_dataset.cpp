#include "velquor/payment/voucher_dataset.h"

#include <array>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/data/client_data_set.h"
#include "velquor/core/area_values.h"
#include "velquor/payment/payment_json.h"
#include "velquor/payment/payment_names.h"
#include "win/path.h"

namespace velquor {

namespace {

struct VoucherField {
  const char* name;
  int size;
};

constexpr std::array<VoucherField, 20> kFields = {{{"title", 100},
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

std::string WithLineBreaks(const std::string& text) { return rtl::StringReplace(text, "#13#10", "\r\n", rtl::ReplaceAll); }

std::string TwoDecimals(common::Currency amount) { return rtl::Format("%2n", {amount.ToDouble()}); }

void SetField(vcl::TClientDataSet& data, const char* name, const std::string& value) {
  data.FieldByName(name).SetAsString(value);
}

void SetLevyNames(vcl::TClientDataSet& data, const nlohmann::json& row) {
  const std::string zsxm = RowZsxmDm(row);
  SetField(data, "zsxmmc", LevyItemName(zsxm, "", 0));
  SetField(data, "zspmmc", LevyItemName(zsxm, RowZspmDm(row), 1));
  SetField(data, "yjse", TwoDecimals(MemberAmount(row, "sjje")));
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
  funcs->ReadSetting(file, "yhdjkpz", "jbwx_bz", kDefaultJbwxRemark, remarks.jbwx);
  funcs->ReadSetting(file, "yhdjkpz", "zynj_bz", "", remarks.zynj);
  remarks.jbwx = WithLineBreaks(remarks.jbwx);
  remarks.zynj = WithLineBreaks(remarks.zynj);
  return remarks;
}

void DefineVoucherFields(vcl::TClientDataSet& data) {
  for (const auto& field : kFields) data.FieldDefs().Add(field.name, vcl::TFieldType::ftString, field.size);
  data.CreateDataSet();
}

common::Currency VoucherTotal(const nlohmann::json& voucher) {
  common::Currency total;
  for (const auto& row : voucher) total = AddAmounts(total, MemberAmount(row, "sjje"));
  return total;
}

bool IsZynjVoucher(const nlohmann::json& voucher) {
  for (const auto& row : voucher) {
    if (MemberFlag(row, "isZynj")) return true;
  }
  return false;
}

std::string RowZsxmDm(const nlohmann::json& row) {
  const std::string code = MemberText(row, "zsxmDm");
  return code.empty() ? MemberText(row, "zsxmdm") : code;
}

std::string RowZspmDm(const nlohmann::json& row) {
  const std::string code = MemberText(row, "zspmDm");
  return code.empty() ? MemberText(row, "zspmdm") : code;
}

void AppendVoucherRecord(vcl::TClientDataSet& data, const nlohmann::json& row, bool annuity, common::Currency total,
                         const VoucherRemarks* remarks) {
  auto platform = common::GetIPlatformManager();
  std::string nsrsbh;
  std::string nsrmc;
  platform->GetNsrsbh(nsrsbh);
  platform->GetNsrmc(nsrmc);
  const std::string swjgDm = MemberText(row, "zsjgDm");
  data.Append();
  SetField(data, "title", annuity ? "职业年金银行端缴费凭证" : "银行端查询缴税凭证");
  SetField(data, "dzsphm", MemberText(row, "dzsphm"));
  SetField(data, "nsrsbh", nsrsbh);
  SetField(data, "swjgdm", swjgDm);
  SetField(data, "nsrmc", nsrmc);
  SetField(data, "swjgmc", TaxOfficeName(swjgDm));
  SetField(data, "fkrmc", MemberText(row, "zhmc"));
  SetField(data, "khyhmc", MemberText(row, "yhhbMc"));
  SetField(data, "fkrzh", MemberText(row, "jkzh"));
  SetField(data, annuity ? "skxjrq_caption_zynj" : "skxjrq_caption_jbwx", annuity ? "税款限缴日期：" : "税款限缴日期");
  SetField(data, annuity ? "skxjrq_zynj" : "skxjrq_jbwx", MemberText(row, "jkqx"));
  SetLevyNames(data, row);
  SetField(data, "hjje_xx", TwoDecimals(total));
  SetField(data, "hjje_dx", common::TCommonUtils::AmountToCapital(total.ToDouble()));
  if (remarks != nullptr) SetField(data, annuity ? "bz2" : "bz", annuity ? remarks->zynj : remarks->jbwx);
  data.Post();
}

void AppendAnnuityVoucherRecord(vcl::TClientDataSet& data, const nlohmann::json& row) {
  data.Append();
  SetLevyNames(data, row);
  data.Post();
}

}  // namespace velquor
