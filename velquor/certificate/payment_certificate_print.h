#pragma once
// What the employee's and the unit's payment certificates do alike when they print: the office's seal
// picture fetched in the areas that print it, and the PDF way (made and sealed in a new temporary file
// while the view is disabled under a wait hint, then opened after the reader hint).

#include <functional>
#include <string>

#include "rtl/memory_stream.h"
#include "vcl/controls/control.h"

namespace velquor {

// Writes and seals the certificate's PDF at the path; false with the reason in error.
using SealedPdfMaker = std::function<bool(const std::string& path, std::string& error)>;

// Fills seal with the office's seal picture when the area prints it; a failed fetch leaves it as the seal
// routine left it.
void FetchCertificateSealPicture(const std::string& area, bool zjdzqz, const std::string& office,
                                 rtl::MemoryStream& seal);
// The PDF way of "打印": a failure is warned with its reason and nothing is opened.
void PrintCertificatePdf(vcl::TControl& view, const std::string& waitHint, const SealedPdfMaker& make);

}  // namespace velquor
