/*
 * Produces certificate PDF files, from the choice of a name to opening the results.
 * WriteCertificateFile does all work on a temporary file and copies it to the target last, so a
 * failed rendering or seal leaves nothing under the user's name. Failures there come back as false
 * with an error text, and the caller collects the targets that OpenCertificateFiles shows.
 */
#include "velquor/certificate/wszm/certificate_files.h"

#include <filesystem>
#include <memory>

#include "common/common_utils.h"
#include "common/new_file_copy.h"
#include "common/service_accessors.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "vcl/controls/open_dialog.h"
#include "velquor/certificate/wszm/wszm_dy_view.h"
#include "velquor/certificate/temporary_pdf.h"
#include "velquor/certificate/wszm_rows.h"
#include "velquor/core/area_values.h"
#include "velquor/core/file_names.h"
#include "velquor/core/seal_utils.h"
#include "velquor/widgets/shell_open.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr uint32_t kCertificateOpenPause = 5000;

bool GatewayPrint(const CertificateJob& job, nlohmann::json& certificate, size_t j, const std::string& file,
                  std::string& error) {
  auto service = common::GetIWszmService();
  if (job.merged && certificate.is_object()) {
    nlohmann::json merged;
    std::string ignored;
    // Merging is optional: when it fails, its error text is dropped and printing goes on with the
    // unmerged rows.
    if (service->MergeWszmDy(certificate.value("mxlb", nlohmann::json::array()), merged, ignored)) {
      certificate["mxlb"] = merged;
    }
  }
  // The folder has to exist before the gateway is given the path.
  win::ForceDirectories(std::filesystem::path(file).parent_path().string());
  // j counts from 0 but is sent counting from 1: certificate 0 goes as "1".
  return service->synSdwszmdyDzqz(job.djxh, job.dzsphm, job.taxOffice, job.taxOfficeName, job.printCount,
                                  std::to_string(j + 1), file, certificate, error, nullptr, 0);
}

}  // namespace

bool ChooseCertificateTarget(const std::string& dzsphm, std::string& path) {
  return ChoosePdfTarget(ProposedCertificateName(dzsphm), path);
}

bool ChoosePdfTarget(const std::string& proposedName, std::string& path) {
  // The dialog has no owner component, so the smart pointer frees it on every return.
  std::unique_ptr<vcl::TSaveDialog, vcl::Freer> dialog(vcl::Create<vcl::TSaveDialog>(nullptr));
  dialog->SetFilter("*.pdf|*.pdf");
  dialog->SetFileName(FitFileName(proposedName));
  if (!dialog->Execute()) return false;
  path = WithPdfExtension(dialog->FileName());
  // The test follows the extension step, because that is the name a file would get. After a
  // refusal path still holds the refused name, so callers must go by the result.
  if (win::FileExists(path)) {
    common::GetIUIService()->ShowWarning("\"" + path + "\"已经存在。", 0);
    return false;
  }
  return true;
}

// The certificate is taken by value because GatewayPrint may replace its "mxlb"; the caller's
// object keeps its rows.
bool WriteCertificateFile(TFrmWszmDy& form, const CertificateJob& job, nlohmann::json certificate, size_t j,
                          const std::string& chosen, std::string& target, std::string& error) {
  target = CertificateTargetPath(chosen, j);
  TemporaryPdf temporary;
  // The seal is tried only after a successful rendering; the gateway branch makes no separate seal
  // call.
  const bool made = job.gatewayPrints
                        ? GatewayPrint(job, certificate, j, temporary.Path(), error)
                        : form.RenderCertificatePdf(temporary.Path(), job.printCount, job.taxOffice, certificate,
                                                    error, job.merged) &&
                              form.SealCertificatePdf(temporary.Path(), job.taxOffice, error);
  if (!made) return false;
  // Stamping comes before the copy, since the target is not touched again afterwards.
  if (job.stampTitle) form.StampTitleImage(temporary.Path());
  try {
    // A false result is reported as an existing target, other failures arrive as exceptions. This
    // matters even after the dialog's test, as the target is derived from the chosen name and j.
    if (common::CopyToNewFile(temporary.Path(), target)) return true;
    error = "\"" + target + "\"已经存在。";
  } catch (const std::exception& e) {
    error = e.what();
  }
  return false;
}

nlohmann::json CertificateOfficeCodes(const std::string& taxOffice, std::string& officeText) {
  std::string switchValue;
  common::GetISyspzxxIntf()->GetXtcs("ENABLE_SWRYPZB", "", switchValue);
  officeText = taxOffice;
  // Text and codes are alternatives: unless the switch is "Y" in either case, the office text is
  // kept and the list is empty.
  if (!rtl::SameText(switchValue, "Y")) return nlohmann::json::array();
  officeText.clear();
  return rtl::ParseJsonOrDiscarded(TSealUtils::TaxOfficeCodesForRegion(taxOffice));
}

void OpenCertificateFiles(const std::vector<std::string>& files) {
  if (files.empty()) return;
  ShowPdfReaderHint();
  for (size_t i = 0; i < files.size(); ++i) {
    OpenWrittenFile(files[i]);
    // The pause falls only between files, so three files wait twice.
    if (files.size() > 1 && i + 1 < files.size()) common::TCommonUtils::Delay(kCertificateOpenPause);
  }
}

}  // namespace velquor
