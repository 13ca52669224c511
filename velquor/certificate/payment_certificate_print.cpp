/*
 * Fetches the seal picture and runs the PDF printing for both kinds of certificate; the caller
 * supplies the function that makes and seals the file.
 */
#include "velquor/certificate/payment_certificate_print.h"

#include "common/service_accessors.h"
#include "velquor/certificate/disabled_form.h"
#include "velquor/certificate/payment_certificate_areas.h"
#include "velquor/certificate/temporary_pdf.h"
#include "velquor/core/seal_utils.h"
#include "common/wait_hint.h"
#include "velquor/widgets/shell_open.h"

namespace velquor {

void FetchCertificateSealPicture(const std::string& area, bool zjdzqz, const std::string& office,
                                 rtl::MemoryStream& seal) {
  if (!EmployeeCertificateSealPicture(area, zjdzqz)) return;
  const common::TWaitHint hint("正在获取签章，请稍候");
  // The text the routine gives back is dropped, so the caller can judge the result only by seal.
  std::string ignored;
  TSealUtils::GetSealPicture(office, SealPictureKind(area), ignored, &seal);
}

void PrintCertificatePdf(vcl::TControl& view, const std::string& waitHint, const SealedPdfMaker& make) {
  const std::string path = NewStampedTemporaryPdfPath();
  std::string error;
  bool made = false;
  {
    // Both guards end with this block, so the view is enabled again before the warning or the PDF
    // appears.
    const DisabledForm disabled(view);
    const common::TWaitHint hint(waitHint);
    made = make(path, error);
  }
  if (!made) return common::GetIUIService()->ShowWarning(error, 0);
  ShowPdfReaderHint();
  OpenWrittenFile(path);
}

}  // namespace velquor
