/*
 * Deletes a file by its resolved path; the error_code overload reports failure without throwing.
 */
#include "velquor/query/partial_export.h"

#include <filesystem>
#include <system_error>

#include "win/path.h"

namespace velquor {

void RemovePartialExport(const std::string& fileName) {
  std::error_code ignored;
  std::filesystem::remove(win::ResolvePath(fileName), ignored);
}

}  // namespace velquor
