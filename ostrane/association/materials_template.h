#pragma once
// The association application template offered for download: a save dialog picks the target, and the
// template is copied there only when no file has that name (never overwritten, also not by a file made
// between the check and the copy).

#include <string>

namespace ostrane {

// The template under the sub-application's "Templates\Import\".
std::string AssociationTemplateFile();
// The chosen name with the extension ".docx" unless it has exactly that one.
std::string WithDocxExtension(const std::string& chosen);
// Asks for the target and copies; tells the outcome in the host's information or warning box.
void DownloadAssociationTemplate();

}  // namespace ostrane
