#pragma once
// The filter of the employee over-payment selection: the query it sends, whether a new filter needs the
// gateway again or only narrows what was loaded, and the rows it keeps. Names travel and compare as
// Base64 of their UTF-8 bytes, so that the plain name never stands in a query.

#include <string>

#include <nlohmann/json.hpp>

namespace velquor::select_zgdjxx {

// What the filter controls hold; months are "yyyy-mm" or "" for none.
struct ZgdjxxFilterInput {
  std::string startMonth;
  std::string endMonth;
  std::string djsqly;
  std::string name;
  std::string sfzjlxDm;
  std::string sfzjhm;
  std::string sbjbjgDm;
  std::string dwbh;
  nlohmann::json zsxmDmList;  // null when the caller gave none
  bool requireIdentity = false;  // area "31"
};

// Why a query was refused: the text, whether it is a warning (else an information), and the control
// to focus ("grxm", "sfzjlx_dm", "sfzjhm" or "").
struct ZgdjxxQueryRefusal {
  std::string text;
  bool warning = true;
  std::string focus;
};

// False with the refusal when the months or (in area "31") the identity are incomplete.
bool BuildZgdjxxQuery(const ZgdjxxFilterInput& input, nlohmann::json& query, ZgdjxxQueryRefusal& refusal);

// True unless the new query only narrows the last one over rows already loaded.
bool NeedRequery(const nlohmann::json& lastQuery, const nlohmann::json& loadedRows, const nlohmann::json& query);

// The loaded rows, in order, that pass the query and the check status ("" for any, "null" or "02").
nlohmann::json FilterLoaded(const nlohmann::json& loadedRows, const nlohmann::json& query,
                            const std::string& hyztCode);

// "01" 缴费基数调整, "02" 费率调整, "03" 单位职工减员 (any case), else "".
std::string DjsqlyText(const std::string& code);
// "02" 核验不通过, anything else 未申请.
std::string HyztText(const std::string& code);

// The ID number box keeps ASCII letters and digits only.
std::string KeepIdNumberCharacters(const std::string& text);

}  // namespace velquor::select_zgdjxx
