// Bank-side voucher printing of TFrmJkfsXz: the normal template to the preview or a PDF, the seal picture
// of areas "62"/"32" and the electronic seal of areas "52"/"42".

#include "common/log.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "report/pdf_export.h"
#include "report/report.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_member_text.h"
#include "rtl/memory_stream.h"
#include "rtl/strings.h"
#include "vcl/controls/open_dialog.h"
#include "vcl/data/client_data_set.h"
#include "velquor/core/area_values.h"
#include "velquor/core/seal_utils.h"
#include "velquor/payment/agreement_choices.h"
#include "velquor/payment/jkfs_xz_dialog.h"
#include "velquor/core/payment_json.h"
#include "velquor/core/payment_names.h"
#include "velquor/payment/voucher_dataset.h"
#include "velquor/core/voucher_template.h"
#include "win/path.h"

namespace velquor {

namespace {

// Goes in front of the reason given by the seal service.
constexpr char kSealFailure[] = "打印失败，失败原因：";
// Added for freshly issued vouchers only; a reprint already comes from the function it points to.
constexpr char kReprintHint[] = "，请使用缴费凭证打印记录功能重新查询打印。";

// These areas get the seal as a picture while the report is rendered; SealPdf handles its areas on
// the finished file instead.
bool SealsPicture(const std::string& area) { return area == "62" || area == "32"; }

}  // namespace

// True with fileName untouched means no file is needed, and PrintVouchers then opens the preview.
// False means the user cancelled or the name was refused.
bool TFrmJkfsXz::SelectPdfFile(std::string& fileName) {
  const std::string area = CurrentAreaCode();
  if (area != "52" && area != "42") return true;
  if (area == "42" && !AnnuityOptionOn()) return true;
  std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
  dialog->SetFilter("*.pdf|*.pdf");
  dialog->SetFileName(area == "42" ? std::string("银行端查询缴税凭证.pdf")
                                   : "银行端查询缴税凭证" + rtl::FormatDateTime("yyyymmddhhnnss", rtl::Now()) + ".pdf");
  if (!dialog->Execute()) return false;
  fileName = dialog->FileName();
  // The comparison is case-sensitive, so "a.PDF" becomes "a.pdf". It runs before the existence
  // check so that the check sees the final name.
  if (win::ExtractFileExt(fileName) != ".pdf") fileName = win::ChangeFileExt(fileName, ".pdf");
  if (area == "52" && win::FileExists(fileName)) {
    common::GetIUIService()->ShowWarning("\"" + fileName + "\"已经存在。", 0);
    return false;
  }
  return true;
}

// The bytes are kept in sealPicture_ because PutSeal needs them later, during rendering. A failure
// empties the member, so a seal fetched earlier is not printed for another office.
bool TFrmJkfsXz::GetSealPicture(const std::string& sealOffice) {
  common::TWaitHint hint("正在获取签章，请稍候");
  rtl::MemoryStream stream;
  std::string error;
  const bool got = TSealUtils::GetSealPicture(sealOffice, "", error, &stream);
  sealPicture_ = got ? std::string(stream.Bytes()) : std::string();
  return got;
}

// Expects an array of vouchers, each an array of rows. An empty fileName means preview; nothing to
// print counts as success, and err is filled by the failing step.
bool TFrmJkfsXz::PrintVouchers(const nlohmann::json& vouchers, const std::string& fileName, std::string& err) {
  if (!vouchers.is_array() || vouchers.empty()) return true;
  if (zynjMode_) return PrintVouchersToPdf(vouchers, fileName, err);
  const std::string path = VoucherTemplatePath(kVoucherTemplate);
  if (!win::FileExists(path)) {
    err = "缺少文件：" + path;
    return false;
  }
  try {
    const VoucherRemarks remarks = ReadVoucherRemarks();
    vcl::TClientDataSet data;
    DefineVoucherFields(data);
    std::string sealOffice;
    for (const auto& voucher : vouchers) {
      if (!voucher.is_array() || voucher.empty()) continue;
      const bool annuity = IsZynjVoucher(voucher);
      const common::Currency total = VoucherTotal(voucher);
      for (const auto& row : voucher) {
        // The first office code found serves the whole run: rows with "", "A" and "B" give "A".
        if (sealOffice.empty()) sealOffice = rtl::JsonMemberText(row, "zsjgDm");
        AppendVoucherRecord(data, row, annuity, total, &remarks);
      }
    }
    const std::string area = CurrentAreaCode();
    // Fetched before the report runs, since PutSeal only reads the stored bytes. Without a picture
    // the vouchers print unsealed.
    if (SealsPicture(area)) GetSealPicture(sealOffice);
    report::TfrxReport report;
    // The report works on the address of local data, so the preview or export has to finish inside
    // this function.
    report::TfrxDBDataset dataset{kVoucherDatasetName, &data};
    report.DataSets.push_back(&dataset);
    report.OnBeforePrint = [this, area](report::TfrxComponent& component) { PutSeal(area, component); };
    report.Errors().Clear();
    if (!report.LoadFromFile(path)) {
      err = "生成PDF失败：" + ReportErrors(report);
      return false;
    }
    if (fileName.empty()) {
      report.ShowReport();
      return true;
    }
    if (!ExportVoucherPdf(report, fileName, err)) return false;
    // Sealing works on the written file and so follows the export; if it fails, the result is
    // false although the PDF was already written.
    return SealPdf(fileName, sealOffice, "", err);
  } catch (const std::exception& e) {
    err = std::string("打印异常：") + e.what();
    return false;
  }
}

// Runs for each component before it prints, so the area, the picture and the name are checked
// before any stream is built.
void TFrmJkfsXz::PutSeal(const std::string& area, report::TfrxComponent& component) {
  if (!SealsPicture(area) || sealPicture_.empty()) return;
  if (component.Name != (area == "62" ? "picSeal" : "picSeal32")) return;
  auto* picture = dynamic_cast<report::TfrxPictureView*>(&component);
  if (picture == nullptr) return;
  rtl::MemoryStream stream(sealPicture_);
  if (!picture->LoadPictureFromStream(stream, kSealPictureCap)) common::LogError("[TFrmJkfsXz.frxReportYhjkpzBeforePrint]座章图片无法读取");
}

// True also covers the cases with nothing to seal: the switch is off or the area has no electronic
// seal.
bool TFrmJkfsXz::SealPdf(const std::string& fileName, const std::string& swjgDm, const std::string& swjgMc,
                         std::string& err) {
  std::string enabled;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_YHDJFPZ_DZQZ", "", enabled);
  // Only "N" switches sealing off; any other value, empty included, leaves it on.
  if (enabled == "N") return true;
  const std::string area = CurrentAreaCode();
  if (area != "52" && area != "42") return true;
  common::TWaitHint hint("电子签章");
  const std::string codes = TSealUtils::TaxOfficeCodes(swjgDm);
  auto seals = common::GetISealService();
  if (area == "42") return seals->synHbdzqz(fileName, swjgMc, codes, err);
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  std::string sealId;
  std::string sealOffice;
  bool sealed = false;
  if (!seals->GetSealIdByNet(codes, djxh, sealId, sealOffice, err)) {
    err = kSealFailure + err;
  } else if (sealId.empty()) {
    err = kSealFailure + TaxOfficeName(swjgDm) + "找不到对应的签章信息。";
  } else if (seals->synGzdzqz(swjgDm, "", sealId, "重新打印后", fileName, djxh, err)) {
    sealed = true;
  } else {
    err = kSealFailure + err;
  }
  if (!sealed && !reprint_) err += std::string("\r\n") + kReprintHint;
  return sealed;
}

// The dialog is created only to reach PrintVouchers and is not shown here. The reprint flag must
// be set before printing because SealPdf reads it.
bool PrintYhdjkpz(const nlohmann::json& vouchers, const std::string& fileName, std::string& err) {
  auto* dialog = vcl::Create<TFrmJkfsXz>(nullptr);
  dialog->SetReprint(true);
  const bool printed = dialog->PrintVouchers(vouchers, fileName, err);
  dialog->Free();
  return printed;
}

}  // namespace velquor
