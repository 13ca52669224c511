#pragma once
// The e-seal of a payment certificate's PDF by the company's area: the national seal over the office's
// chain when every area seals electronically ("zjdzqz"), else the area's own operation of Carravel's seal
// service with the key word of the certificate's kind; areas without one leave the PDF as it is.

#include <string>

namespace velquor {

// An employee's certificate. Replaces the PDF in place; false with the reason in error.
bool SealEmployeeCertificatePdf(const std::string& pdfPath, const std::string& areaCode, const std::string& taxOffice,
                                std::string& error);
// The unit's certificate; in area "31" an office without a seal leaves the PDF unsealed and succeeds.
bool SealUnitCertificatePdf(const std::string& pdfPath, const std::string& areaCode, const std::string& taxOffice,
                            std::string& error);

}  // namespace velquor
