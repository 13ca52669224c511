#pragma once
// Which countries and regions go with a document type: the nationality table's rows name, under "zjlx",
// the document types each country is allowed for.

#include <optional>
#include <string>
#include <vector>

namespace velquor {

// The country codes allowed for the document type, in table order; nullopt when the table is missing
// or names no country for the type.
std::optional<std::vector<std::string>> CountriesOfDocumentType(const std::string& zjlxDm);
// Whether the country is among those of the document type.
bool CountryFitsDocumentType(const std::string& zjlxDm, const std::string& sjgghdqDm);

}  // namespace velquor
