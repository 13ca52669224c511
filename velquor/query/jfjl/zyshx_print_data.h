#pragma once
// The print data of the occupational-injury declaration form: one record per detail row and the total
// row, as string fields of the data set the report reads as "frxDBDataset1".

#include <nlohmann/json_fwd.hpp>

namespace vcl {
class TClientDataSet;
}  // namespace vcl

namespace velquor {

inline constexpr char kZyshxPrintDataSet[] = "frxDBDataset1";

// The fields "xh" (10), "fz", "fkpm", "fkzm" (200), "zdl", "jfbz", "yjfe" (30), created and opened.
void DefineZyshxPrintFields(vcl::TClientDataSet& data);
// Empties the data and appends the rows (a negative or unreadable number leaves its field empty) and the
// total row, whose sums count every number that reads, negative ones too.
void FillZyshxPrintData(const nlohmann::json& details, vcl::TClientDataSet& data);

}  // namespace velquor
