#pragma once
// The certificate service's request messages, each one line of TaxML carried Base64-coded as the body's
// "data", and the reading of the query, issue and re-print replies into JSON rows.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace pugi {
class xml_node;
}

namespace carravel::wszm {

// SBFZS10288, fees a certificate can be issued for ("0074"), in GBK.
std::string FeeQueryData(const std::string& djxh, const std::string& skssqq, const std::string& skssqz,
                         const std::string& sbh, const std::string& sfsyjk);
// SBFZS10290, issued certificates that can be re-printed ("0075"), in GBK.
std::string ReprintQueryData(const std::string& djxh, const std::string& kjrqq, const std::string& kjrqz);
// SBFZS10289, the issue of certificates for fee rows ("0076"), in GBK. A row whose zsuuid and spuuid each
// lie inside (or hold) those of a row already written is left out.
std::string IssueData(const std::string& djxh, const std::string& pzzlDm, const std::string& lcswsxDm,
                      const nlohmann::json& rows, const std::string& sfsyjk);
// SBFZS10291, print data of certificates to re-print ("0077"), in UTF-8.
std::string ReprintData(const nlohmann::json& rows);
// WWXT001, the certificate files of an e-tax-slip number ("0144"), in GBK.
std::string FilesData(const std::string& dzsphm);

// One object per element child of list: the names of the row's children lower-cased (ASCII), their texts.
nlohmann::json FlatRows(const pugi::xml_node& list);
// The same, a child named jkssbfmxGrid (any case) becoming "mxlb", its children flat rows. firstDzsphm
// takes the first detail member named dzsphm (any case) and is left alone when there is none.
nlohmann::json RowsWithDetails(const pugi::xml_node& list, std::string& firstDzsphm);

}  // namespace carravel::wszm
