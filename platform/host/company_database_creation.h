#pragma once
// Making a company database file: an encrypted copy of the template's schema and rows. Used by the
// local-data library that serves the per-company files and by the base services' own creation.

#include <string>

#include "rtl/exception.h"

namespace host {

// The template, the key or the new file cannot be used; the message says which and why.
class ECompanyDatabaseCreation : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

// Writes databaseFile as a copy of the plain template's schema and rows, encrypted with key (which must
// not be empty). An existing databaseFile is never overwritten, also when two creations race. The file
// appears whole or not at all, is on disk when this returns, and only its owner may read it (mode 0600;
// folders made for it 0700).
void CreateCompanyDatabaseFile(const std::string& templateFile, const std::string& databaseFile,
                               const std::string& key);

}  // namespace host
