/*
 * Queries by serial number and returns a record separate from the query's result list, so the
 * caller can hold it without the list.
 */
#include "velquor/wage/declare_record_lookup.h"

namespace velquor {

rtl::ComPtr<host::Injfgz_jlItem> FindDeclareRecord(host::InjfgzIntf& wages, const std::string& yblsh) {
  rtl::ComPtr<host::Injfgz_qc> condition;
  wages.NewQueryCondition(condition);
  condition->SetYblsh(yblsh);
  rtl::ComPtr<host::Injfgz_jlItems> records;
  wages.QueryDeclareRecords(records, condition.Get(), nullptr);
  rtl::ComPtr<host::Injfgz_jlItem> first, record;
  if (records && records->GetCount() > 0) records->GetItem(0, first);
  // Also null when the list has an entry but GetItem delivers nothing; that case ends in a new
  // record too.
  if (first) {
    first->Clone(record);
  } else {
    wages.NewDeclareRecord(record);
  }
  return record;
}

}  // namespace velquor
