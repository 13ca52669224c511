#pragma once
// Making a stored company the current one in Carravel and in the host, once its login has succeeded.

#include <string>

#include "common/intf/kjywr_intf.h"

namespace common {

// Nothing when no stored company has exactly that serial number or the list cannot be read; otherwise
// the host prepares the change and the company becomes current.
void ActivateCompany(const std::string& djxh);
// Hands the company's JSON record to Carravel as the current company, then makes the host's company of
// the taxpayer id Carravel reports its current company.
void MakeCompanyCurrent(const common::TKjywrEntity& company);

}  // namespace common
