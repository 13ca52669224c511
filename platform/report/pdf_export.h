#pragma once
// The settings of a PDF export. The export never asks anything and opens nothing: ShowDialog,
// OverwritePrompt and OpenAfterExport are kept only so that callers can set them as they always did.

#include <string>

namespace report {

class TfrxPDFExport {
public:
  std::string FileName;     // a relative name is taken from DefaultPath
  std::string DefaultPath;  // a folder
  bool ShowDialog = false;
  bool ShowProgress = false;
  bool OverwritePrompt = false;
  bool OpenAfterExport = false;
  bool Compressed = true;
  bool HTMLTags = false;
  int Quality = 95;  // pictures are embedded losslessly, at least as good as any quality asked

  // The file written: FileName resolved against DefaultPath.
  std::string TargetPath() const;
};

}  // namespace report
