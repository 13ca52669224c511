/*
 * Resolves the export's file name, going through the default folder only when one is set.
 */
#include "report/pdf_export.h"

#include "win/path.h"

namespace report {

std::string TfrxPDFExport::TargetPath() const {
  return DefaultPath.empty() ? win::ResolvePath(FileName) : win::ResolvePathFrom(FileName, win::ResolvePath(DefaultPath));
}

}  // namespace report
