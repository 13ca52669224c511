#pragma once
// The host's named database connections and their datasets. Conventions of the host's interfaces:
// operations in the order of their positions, counted over the parent's operations first (unused
// positions have no placeholder), texts UTF-8, out interfaces rtl::ComPtr<T>&, out texts std::string&.
// Errors of the engine (bad SQL, a constraint, a locked or damaged file) raise EDatabaseError with the
// engine's message; a Boolean result is true when the statement ran.

#include <cstdint>
#include <string>

#include "host/sql_value.h"
#include "rtl/com_ptr.h"
#include "rtl/exception.h"
#include "rtl/interface.h"

namespace host {

class EDatabaseError : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

struct IField : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{050EF370-22D4-4F29-BE3C-8E47BEF35F23}");

  virtual void GetFieldName(std::string& name) = 0;  // 1
  virtual bool IsNull() = 0;                         // 2
  // Null reads as 0; a text that is no integer, or a number outside 32 bits, raises rtl::EConvertError.
  virtual int32_t AsInteger() = 0;                   // 9
  // Null reads as "".
  virtual void AsString(std::string& text) = 0;      // 10
  virtual double AsFloat() = 0;                      // 11
  virtual int64_t AsInt64() = 0;                     // 12
  // Setting needs the dataset in edit or append state.
  virtual void SetInteger(int32_t value) = 0;        // 18
  virtual void SetString(const std::string& text) = 0;  // 19
  virtual void SetFloat(double value) = 0;           // 20
  virtual void SetInt64(int64_t value) = 0;          // 21
  virtual void SetNull() = 0;                        // 22
};

struct IFields : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{9944359A-402A-40B3-B197-A84BAFEBDF55}");

  virtual int32_t GetCount() = 0;                                          // 1
  // index from 0; outside the range raises rtl::EOutOfRange.
  virtual void GetField(int32_t index, rtl::ComPtr<IField>& field) = 0;    // 2
  // Null when no column has the name (compared without ASCII case).
  virtual void FindField(const std::string& name, rtl::ComPtr<IField>& field) = 0;  // 3
  // As FindField, but a name that is no column raises EDatabaseError.
  virtual void FieldByName(const std::string& name, rtl::ComPtr<IField>& field) = 0;  // 5
};

// What a dataset is doing, as GetState answers.
enum DataSetState : int32_t { kBrowsing = 0, kEditing = 1, kInserting = 2 };

// The rows a query selected, held in memory, with a current row. A dataset whose columns come from
// one table can append and edit rows; Post writes them back to that table.
struct IDataSet : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A03A6AAE-8E26-4BF4-ADA4-E17D54ED01A8}");

  virtual int32_t GetRecordCount() = 0;                   // 1
  virtual int32_t GetRecNo() = 0;                         // 2 1 on the first row, 0 when empty
  virtual void GetFields(rtl::ComPtr<IFields>& fields) = 0;  // 11
  virtual bool Eof() = 0;                                 // 26
  virtual bool Bof() = 0;                                 // 27
  virtual void First() = 0;                               // 28
  virtual void Next() = 0;                                // 30 posts a pending change first
  virtual void Prior() = 0;                               // 31
  virtual void Append() = 0;                              // 34 a new empty row at the end
  virtual void Edit() = 0;                                // 36 the current row
  virtual void Cancel() = 0;                              // 37 drops the pending change
  virtual void Post() = 0;                                // 38 writes the appended or edited row
  virtual int32_t GetState() = 0;                         // 39
};

struct IDBObject : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{55873A85-864C-407D-9755-0702B5FC0F38}");

  virtual void GetConnectionName(std::string& name) = 0;  // 1
  virtual void GetDatabaseFile(std::string& path) = 0;    // 2
  virtual bool Connected() = 0;                           // 3
  // Opens the file now rather than at the first statement; raises as the statements do.
  virtual void Connect() = 0;                             // 4
  virtual void Disconnect() = 0;                          // 5 a later statement opens the file again
};

struct IDBMechanism : IDBObject {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{0A375635-B6CB-4859-8E08-AD839F88BF38}");
  using BaseInterface = IDBObject;

  virtual bool ExecSQL(const std::string& sql) = 0;                                      // 34
  virtual bool OpenQuery(const std::string& sql, rtl::ComPtr<IDataSet>& dataSet) = 0;    // 35
  virtual bool ExecSQLParams(const std::string& sql, const SqlParams& params) = 0;       // 36
  virtual bool OpenQueryParams(const std::string& sql, const SqlParams& params,
                               rtl::ComPtr<IDataSet>& dataSet) = 0;                      // 37
  virtual int64_t LastInsertRowId() = 0;                                                 // 38
  virtual int32_t ChangedRows() = 0;                                                     // 39 of the last statement
  // A transaction already open, or none to end, raises EDatabaseError.
  virtual void BeginTransaction() = 0;                                                   // 44
  virtual void CommitTransaction() = 0;                                                  // 45
  virtual void RollbackTransaction() = 0;                                                // 46
  virtual bool InTransaction() = 0;                                                      // 47
};

}  // namespace host
