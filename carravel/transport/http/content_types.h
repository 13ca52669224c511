#pragma once
// The content type of a file extension, from the registry's extension keys under HKEY_CLASSES_ROOT and
// their "Content Type", read once.

#include <string>

namespace carravel {

// "PDF", "pdf" and ".pdf" give the same answer; "application/octet-stream" for an unknown extension.
std::string ContentTypeOfExtension(const std::string& extension);

}  // namespace carravel
