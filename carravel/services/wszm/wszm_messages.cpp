/*
 * Builds the service's TaxML requests as Base64 text and flattens reply lists into JSON rows. A
 * request starts as name and value pairs that Elements strings together; some are then wrapped,
 * and OneLineTaxMl sets them under a root from CertificateRoot or, for the files request, one of
 * its own. LocalData converts the line to local bytes and codes it, while ReprintData codes it
 * unconverted. In the other direction FlatRows and RowsWithDetails lower-case the element names,
 * and the fee and re-print builders look up row members by such lower-case keys. Nothing is kept
 * between calls.
 */
#include "carravel/services/wszm/wszm_messages.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "carravel/services/tax_ml_message.h"
#include "carravel/services/tax_ml_wrapped.h"
#include "carravel/services/wszm/wszm_call.h"
#include "carravel/system/tax_ml.h"
#include "carravel/transport/business_call.h"
#include "rtl/base64.h"
#include "rtl/json_member_text.h"
#include "rtl/strings.h"

namespace carravel::wszm {

namespace {

// The messages of the query, issue and re-print: "bbh" first, two blanks before the schema location.
TaxMlRoot CertificateRoot(const char* number) {
  // "10288" gives the type "SBFZS10288Request" and the schema file
  // "TaxMLBw_SBFZS_ZS_10288_Request_V1.0.xsd"; both come from the one number so that they cannot
  // drift apart.
  return {.type = std::string("SBFZS") + number + "Request",
          .schemaFile = std::string("TaxMLBw_SBFZS_ZS_") + number + "_Request_V1.0.xsd",
          .xmlbhFirst = false,
          .blanksBeforeLocation = 2};
}

// The pairs come as a list and not as a map, so the elements stand in the message in the order the
// caller wrote them.
std::string Elements(std::initializer_list<std::pair<const char*, std::string>> elements) {
  std::string text;
  for (const auto& [name, value] : elements) text += TaxMlElement(name, value);
  return text;
}

std::string LocalData(const TaxMlRoot& root, const std::string& elements) {
  // The conversion has to come before the Base64 coding, which works on bytes and would otherwise
  // carry the unconverted text.
  return rtl::Base64Encode(LocalBytes(OneLineTaxMl(root, elements)));
}

// "" never lies inside another text, nor another text inside "".
bool EitherInside(const std::string& a, const std::string& b) {
  // std::string::find returns 0 for an empty text, so without this test an empty id would match
  // every other one. As it stands, a row with an empty zsuuid or spuuid is never skipped as
  // repeated.
  if (a.empty() || b.empty()) return false;
  return a.find(b) != std::string::npos || b.find(a) != std::string::npos;
}

// djxh is the caller's and the same in each row of the message; a djxh member of the row itself is
// not looked at.
std::string FeeRowElements(const nlohmann::json& row, const std::string& djxh) {
  auto member = [&](const char* key) { return rtl::JsonMemberText(row, key); };
  // Element names keep their mixed case while the look-up uses lower-case keys, as FlatRow makes
  // them: zsxmDm takes "zsxmdm". The row's sjje goes out twice, as sjje and as kjje, so the sum of
  // a merged row reaches both.
  return Elements({{"sksxDm", ""},
                   {"zsuuid", member("zsuuid")},
                   {"zsxmDm", member("zsxmdm")},
                   {"skzlDm", member("skzldm")},
                   {"rkrq", member("rkrq")},
                   {"sjrq1", member("sjrq1")},
                   {"zspmDm", member("zspmdm")},
                   {"skssqq", member("skssqq")},
                   {"skssqz", member("skssqz")},
                   {"yhhbDm", member("yhhbdm")},
                   {"yhyywdDm", member("yhyywddm")},
                   {"sjje", member("sjje")},
                   {"zsjgDm", member("zsjgdm")},
                   {"dzsphm", member("dzsphm")},
                   {"spuuid", member("spuuid")},
                   {"skjnfsDm", member("skjnfsdm")},
                   {"kjrq", member("kjrq")},
                   {"bz", ""},
                   {"lrrDm", member("lrrdm")},
                   {"skgkDm", member("skgkdm")},
                   {"sybh1", member("sybh1")},
                   {"yzpzxh", ""},
                   {"kjje", member("sjje")},
                   {"djxh", djxh},
                   {"pzzlDm", ""},
                   {"pzzgDm", ""},
                   {"pzhm", ""},
                   {"czlxDm", ""},
                   {"skssswjgDm", member("skssswjgdm")}});
}

std::string FeeRowsGrid(const nlohmann::json& rows, const std::string& djxh) {
  std::vector<std::pair<std::string, std::string>> written;  // zsuuid, spuuid
  std::string grid;
  for (const nlohmann::json& row : rows) {
    const std::string zsuuid = rtl::JsonMemberText(row, "zsuuid");
    const std::string spuuid = rtl::JsonMemberText(row, "spuuid");
    bool repeated = false;
    // Both ids must match those of the same earlier row. Containment rather than equality covers
    // ids joined by ",": after a row with "A1,A2" and "B1,B2", a row with "A2" and "B2" is
    // skipped, while one with "A2" and "B3" is written.
    for (const auto& [z, s] : written) repeated = repeated || (EitherInside(zsuuid, z) && EitherInside(spuuid, s));
    if (repeated) continue;
    // Remembered only when the row is written, so a skipped row cannot cause a later one to be
    // skipped.
    written.emplace_back(zsuuid, spuuid);
    grid += TaxMlWrapped("wzkjkssbfGridlb", FeeRowElements(row, djxh));
  }
  return TaxMlWrapped("wzkjkssbfGrid", grid);
}

nlohmann::json FlatRow(const pugi::xml_node& row) {
  // Starts as an object so that a row without element children becomes {} and not null.
  nlohmann::json object = nlohmann::json::object();
  for (const pugi::xml_node& field : row.children()) {
    // Comments and loose text between the fields are passed over. A field without text gives "",
    // and of two names that differ only in case the later one overwrites the earlier.
    if (field.type() == pugi::node_element) object[rtl::LowerCase(field.name())] = field.text().get();
  }
  return object;
}

}  // namespace

std::string FeeQueryData(const std::string& djxh, const std::string& skssqq, const std::string& skssqz,
                         const std::string& sbh, const std::string& sfsyjk) {
  // kjrqq and kjrqz go out empty; the period asked for is in skssqq and skssqz. These elements sit
  // directly under the root, without a wrapper.
  return LocalData(CertificateRoot("10288"), Elements({{"djxh", djxh},
                                                       {"kjrqq", ""},
                                                       {"kjrqz", ""},
                                                       {"skssqq", skssqq},
                                                       {"skssqz", skssqz},
                                                       {"sbh", sbh},
                                                       {"sfdzsrths", "N"},
                                                       {"sfsyjk", sfsyjk}}));
}

std::string ReprintQueryData(const std::string& djxh, const std::string& kjrqq, const std::string& kjrqz) {
  // Here the dates are kjrqq and kjrqz, and the elements are grouped in one wrapper with an empty
  // pzhm.
  return LocalData(CertificateRoot("10290"),
                   TaxMlWrapped("wszmsbfbdjbxxvo",
                                Elements({{"pzhm", ""}, {"djxh", djxh}, {"kjrqq", kjrqq}, {"kjrqz", kjrqz}})));
}

std::string IssueData(const std::string& djxh, const std::string& pzzlDm, const std::string& lcswsxDm,
                      const nlohmann::json& rows, const std::string& sfsyjk) {
  const std::string basics =
      TaxMlWrapped("wszmsbfjbxxvo", Elements({{"djxh", djxh}, {"pzzlDm", pzzlDm}, {"lcswsxDm", lcswsxDm}}));
  // The basics come first, then the grid, then the two flags beside it and not inside. djxh is
  // sent in the basics and again in each grid row.
  return LocalData(CertificateRoot("10289"),
                   basics + FeeRowsGrid(rows, djxh) + Elements({{"sfdzsrths", "N"}, {"sfsyjk", sfsyjk}}));
}

std::string ReprintData(const nlohmann::json& rows) {
  std::string certificates;
  // The certificates stand side by side without a grid around them. Each takes djxh from its own
  // row, and repeated rows are not filtered here.
  for (const nlohmann::json& row : rows) {
    auto member = [&](const char* key) { return rtl::JsonMemberText(row, key); };
    certificates += TaxMlWrapped("zsspxxsbfBdVO", Elements({{"djxh", member("djxh")},
                                                            {"dzsphm", member("dzsphm")},
                                                            {"pzzlDm", member("pzzldm")},
                                                            {"pzzgDm", member("pzzgdm")},
                                                            {"pzhm", member("pzhm")},
                                                            {"tfrq", member("tfrq")},
                                                            {"kpjgDm", member("kpjgdm")},
                                                            {"jklxDm", member("jklxdm")},
                                                            {"sspkjbdbh", member("sspkjbdbh")},
                                                            {"lrrDm", member("lrrdm")},
                                                            {"hjje", member("hjje")},
                                                            {"nsrsbh", member("nsrsbh")},
                                                            {"nsrmc", member("nsrmc")}}));
  }
  // LocalData would run the text through LocalBytes, but this message goes out in UTF-8, so the
  // coding is done directly.
  return rtl::Base64Encode(OneLineTaxMl(CertificateRoot("10291"), certificates));
}

std::string FilesData(const std::string& dzsphm) {
  // CertificateRoot cannot serve here, as the type and the schema file follow another naming
  // pattern.
  const TaxMlRoot root{.type = "WWXT001Request",
                       .schemaFile = "TaxMLBw_WWXT_001_Request_V1.0.xsd",
                       .xmlbhFirst = false,
                       .blankBeforeFile = false};
  return LocalData(root, TaxMlElement("dzsphm", dzsphm));
}

nlohmann::json FlatRows(const pugi::xml_node& list) {
  // An explicit array, so that a list without rows, or a null node, gives [] and not null.
  nlohmann::json rows = nlohmann::json::array();
  for (const pugi::xml_node& row : list.children()) {
    if (row.type() == pugi::node_element) rows.push_back(FlatRow(row));
  }
  return rows;
}

nlohmann::json RowsWithDetails(const pugi::xml_node& list, std::string& firstDzsphm) {
  nlohmann::json rows = nlohmann::json::array();
  // A flag and not a test for empty text: a first dzsphm that is present but empty still counts as
  // the first.
  bool found = false;
  for (const pugi::xml_node& row : list.children()) {
    if (row.type() != pugi::node_element) continue;
    nlohmann::json object = nlohmann::json::object();
    for (const pugi::xml_node& field : row.children()) {
      if (field.type() != pugi::node_element) continue;
      if (!rtl::SameText(field.name(), "jkssbfmxGrid")) {
        object[rtl::LowerCase(field.name())] = field.text().get();
        continue;
      }
      nlohmann::json details = FlatRows(field);
      for (const nlohmann::json& detail : details) {
        if (found || !detail.contains("dzsphm")) continue;
        // FlatRow has already lower-cased the key and stored the value as a string, which get
        // relies on; another JSON type would throw.
        firstDzsphm = detail["dzsphm"].get<std::string>();
        found = true;
      }
      // Moved only after the scan above has finished reading the details. A row without this grid
      // gets no "mxlb", which PrintDocument refuses.
      object["mxlb"] = std::move(details);
    }
    rows.push_back(std::move(object));
  }
  return rows;
}

}  // namespace carravel::wszm
