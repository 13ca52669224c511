#pragma once
// The detail rows of a printed tax-payment certificate: the dataset's eight text fields and one record
// per detail line ("skssz" always empty, as the certificates print the period in "skssq" alone).

#include <nlohmann/json.hpp>

namespace vcl {
class TClientDataSet;
}

namespace velquor {

// Defines the fields and creates the dataset.
void CreateCertificateDetails(vcl::TClientDataSet& data);
// Appends one detail line; null appends an empty row.
void AppendCertificateDetail(vcl::TClientDataSet& data, const nlohmann::json* line);

}  // namespace velquor
