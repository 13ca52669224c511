#pragma once
// The client database: the tables that belong to the whole client rather than to one company (the stored
// companies, the operator and the companies' unit numbers) live in one file of the sub-application,
// "Data\Data_client.db", beside the per-company files. The host's named connection opens it as its main
// database and attaches the current company's file, so those tables read the same before any company is
// current and after every switch, and each company's own tables stay in the company's file.

#include <string>
#include <vector>

namespace host {

// The client-wide tables, taken from the company template's schema.
inline const std::vector<std::string> kClientTables = {"KJYWRXXB", "CZYXXB", "sb_dwcbjgxxb"};

// The client database of the sub-application folder.
std::string ClientDatabaseFile(const std::string& subAppFolder);

// Creates clientFile, encrypted with key, holding the schema (tables and their indexes) of the client
// tables of the plain template file. An existing file is kept (false); the file appears whole, 0600, on
// disk. EDatabaseError when the template or the key cannot be used.
bool CreateClientDatabase(const std::string& templateFile, const std::string& clientFile, const std::string& key);

}  // namespace host
