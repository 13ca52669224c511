#pragma once
// What the stand-ins' exports share: records written as rows under a caption row, and the export run with
// its failure kept as the component's last error and the progress advanced on success.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace office {
class Sheet;
}

namespace host {

struct IProgressView;
class ScriptedOperations;

struct RecordColumn {
  const char* caption;
  const char* member;
};

// The captions in row 0, then one row per record with each column's member as text.
void WriteRecordSheet(office::Sheet& sheet, std::span<const RecordColumn> columns, const nlohmann::json& records);
// Runs the writer; on failure (its error, or an exception's message) the text becomes the last error and
// the answer is false; on success the progress advances by amount.
bool RunExport(ScriptedOperations& script, IProgressView* progress, int32_t amount,
               const std::function<bool(std::string& error)>& write);
// Opens the .xls at path, writes the records into its first sheet (a new sheet of that name when it has
// none) and replaces the file by the written copy, 0600.
bool WriteXlsRecords(const std::string& path, const char* sheetName, std::span<const RecordColumn> columns,
                     const nlohmann::json& records, std::string& error);

}  // namespace host
