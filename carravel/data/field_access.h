#pragma once
// Reading and setting the current row's columns of a host dataset by column name. A name that is no
// column raises host::EDatabaseError, which the data-access objects report as their failure.

#include <cstdint>
#include <string>

#include "host/db_mechanism_intf.h"

namespace carravel {

std::string FieldText(host::IDataSet& row, const std::string& column);
int32_t FieldInteger(host::IDataSet& row, const std::string& column);
void SetFieldText(host::IDataSet& row, const std::string& column, const std::string& value);
void SetFieldInteger(host::IDataSet& row, const std::string& column, int32_t value);

}  // namespace carravel
