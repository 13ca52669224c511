#pragma once
// What the payment certificates' reports share: the text fields of the print dataset filled from rows,
// and the seal picture put into the report's "PicSeal".

#include <span>

#include <nlohmann/json.hpp>

#include "rtl/memory_stream.h"

namespace report {
class TfrxComponent;
}
namespace vcl {
class TClientDataSet;
}

namespace velquor {

struct CertificateField {
  const char* name;
  int size;
};

// Defines the text fields on data, creates it and appends one record per row (each row an object with
// members of the fields' names).
void FillCertificateData(vcl::TClientDataSet& data, std::span<const CertificateField> fields, const nlohmann::json& rows);
// Loads the picture into the component when it is the picture "PicSeal" and the picture is not empty.
void ShowSealPicture(report::TfrxComponent& component, rtl::MemoryStream& seal);

}  // namespace velquor
