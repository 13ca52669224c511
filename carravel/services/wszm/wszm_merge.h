#pragma once
// Certificate rows merged so that one line covers a run of consecutive months of one year: fee rows
// before an issue, detail rows ("mxlb") before a print. Both hand out new rows and leave the input alone;
// a date that yields no month raises.

#include <nlohmann/json_fwd.hpp>

namespace carravel::wszm {

// Rows repeating the zsuuid and spuuid of an earlier row are dropped; a row joins the first merged row of
// the same zsxmdm, zspmdm and rkrq whose period borders its own: sjje summed, ids joined by ",".
nlohmann::json MergeFeeRows(const nlohmann::json& rows);

// skssq ("start" + separator + "end") split into skssqq and skssqz; a row joins the first merged row of
// the same dzsphm, zsxmdm, zspmdm and rtkrq whose period borders its own: sjtje summed, skssq rewritten.
nlohmann::json MergeDetailRows(const nlohmann::json& rows);

}  // namespace carravel::wszm
