#pragma once
// The company database files: the key they are encrypted with, and making a new one from the template.
//
// The key is the setting [Database] Key of "carravel.ini" in the plug-in's folder; the host and the
// portal use the same value. The template "Data_template.db" is a plain (unkeyed) database holding the
// schema only; a company file is an encrypted copy of it.

#include <string>

#include "rtl/exception.h"

namespace carravel {

inline constexpr char kCarravelSettingsFile[] = "carravel.ini";
inline constexpr char kTemplateDatabaseFile[] = "Data_template.db";

// The template, the key file or the new company file cannot be used; the message says which and why.
class ECompanyDatabase : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

// The key of the settings file; ECompanyDatabase when the file or the key is missing.
std::string ReadCompanyDatabaseKey(const std::string& settingsFile);
// The key of the plug-in's own settings file.
std::string CompanyDatabaseKey();

// Writes databaseFile as a copy of the template's schema and rows, encrypted with key (which must not be
// empty). An existing databaseFile is never overwritten, also when two creations race. The file appears
// whole or not at all, is on disk when this returns, and only its owner may read it (mode 0600; folders
// made for it 0700).
void CreateCompanyDatabase(const std::string& templateFile, const std::string& databaseFile, const std::string& key);

}  // namespace carravel
