#pragma once
// A text field of the report data set written.

#include <string>

#include "vcl/data/client_data_set.h"

namespace velquor {

inline void SetDatasetText(vcl::TClientDataSet& data, const char* name, const std::string& value) {
  data.FieldByName(name).SetAsString(value);
}

}  // namespace velquor
