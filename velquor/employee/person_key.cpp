/*
 * Builds a person's key from a record's four texts; the record form goes through the text form,
 * which defers to the host, so both give the same key.
 */
#include "velquor/employee/person_key.h"

#include "host/person_key.h"
#include "velquor/core/record_text.h"

namespace velquor {

std::string PersonKey(const nlohmann::json& record) {
  return PersonKey(RecordText(record, "xm"), RecordText(record, "zjlxDm"), RecordText(record, "zjhm"),
                   RecordText(record, "sjgghdqDm"));
}

std::string PersonKey(const std::string& xm, const std::string& zjlxDm, const std::string& zjhm,
                      const std::string& sjgghdqDm) {
  return host::PersonKey(xm, zjlxDm, zjhm, sjgghdqDm);
}

}  // namespace velquor
