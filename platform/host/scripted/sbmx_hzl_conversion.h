#pragma once
// The stand-in's rows-to-columns conversion of declaration details (hdsb_mgr_hzl_intf.h):
//   persons: the records grouped by "zjlx" and "zjhm", in order of first appearance; a person's texts
//            ("xm", "zjlx", "zjhm", "groupname", "grsbbm", "ssqq", "ssqz", "sjly", "jhsx", "swjgdm",
//            "sbjbjgdm", "dwsbbm") are those of its first record, "maxgz" the largest "zzgz" of its records;
//   collist: the pairs of "xzlxdm" and "sylxdm" (letter case ignored) in order of first appearance over
//            all records;
//   xzlxgroup: per person, its pairs in order of first appearance, each with one line item per record in
//            record order ("jfjshj" = "jfjs", "fl", "yjfehj" = "yjfe", numbers; no number gives 0);
//   rows: the largest number of line items of the person's pairs, at least 1.

#include <nlohmann/json.hpp>

namespace host {

nlohmann::json ConvertSbmxHzlRecords(const nlohmann::json& records);

}  // namespace host
