#pragma once
// An export that failed leaves no half-written workbook behind.

#include <string>

namespace velquor {

// Removes the file when it stands; a file that cannot be removed is left as it is.
void RemovePartialExport(const std::string& fileName);

}  // namespace velquor
