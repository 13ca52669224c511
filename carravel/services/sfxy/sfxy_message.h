#pragma once
// The agreement messages: the agreement record ("ZSsfxyVO") that save, update, check and revoke carry,
// and the one-line messages of the core back end's list, new number and void.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace carravel {

// Declaration, root tag, "<ZSsfxyVO>", one element per agreement member in the fixed order (a missing
// member is empty), "</ZSsfxyVO>", "</taxML>", each line ending in CR LF; Base64 of its UTF-8 bytes.
std::string AgreementMessageData(const nlohmann::json& agreement, const std::string& messageType,
                                 const std::string& schemaFile);

// Declaration, root tag, the elements and "</taxML>" on one line, without a line break; Base64 of its
// local code page bytes.
std::string OneLineMessageData(const std::string& messageType, const std::string& schemaFile,
                               const std::string& elements);

}  // namespace carravel
