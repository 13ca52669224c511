#pragma once
// The e-seal of a rendered tax-payment certificate, by the company's area: the national seal over the
// office's chain when every area seals electronically ("zjdzqz"), else the area's own seal operation of
// Carravel's seal service; areas without one (and "4403", whose seal the report prints as a picture)
// leave the PDF as it is and succeed.

#include <string>

namespace velquor {

// Replaces the PDF in place by the sealed one; false with the reason in error.
bool SealCertificatePdf(const std::string& pdfPath, const std::string& areaCode, const std::string& taxOffice,
                        std::string& error);
// The seal the gateway names for the office; false with the service's text, or the office's name +
// "找不到对应的签章信息。" when the gateway names none.
bool FetchSealId(const std::string& taxOffice, const std::string& djxh, std::string& sealId, std::string& sealOffice,
                 std::string& error);

}  // namespace velquor
