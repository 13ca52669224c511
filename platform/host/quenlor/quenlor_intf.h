#pragma once
// Quenlor, the withholding client's database manager, as Carravel reaches it: its export
//   extern "C" void NewDBService(quenlor::IDBService** service);
// stores a new database service in *service with a reference added for the caller. Only the operations
// Carravel uses are here, each with its position (counted after the three reference-counting
// operations). Texts are UTF-8; out interfaces rtl::ComPtr<T>&, out texts std::string&.
//
// The configuration file that LoadDBConfig reads is XML:
//   <DBConfig><Connection Name="NUVKHDMainCon" Database="Data\NUVKHD.db" Password="..."/></DBConfig>
// Database is relative to the folder given with it. A connection's text is "Database=...;Password=...;
// Provider=..." in the escaping of parameter texts ("=" as "&eq%", ";" as "&lim%").

#include <cstdint>
#include <string>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"

namespace quenlor {

struct IField : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3C0B8F0E-4B55-4E0F-9C8A-6F1D2B7A5E31}");

  // A number is a day count from 1899-12-30; a text "yyyy-mm-dd[ hh:nn:ss]" is read as that date; null
  // and other texts are 0.
  virtual double AsDateTime() = 0;         // 7
  virtual double AsFloat() = 0;            // 8 null and non-numbers are 0
  virtual int32_t AsInteger() = 0;         // 9 null and non-numbers are 0
  virtual void AsString(std::string& text) = 0;  // 10 null is ""
};

struct IFields : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{6E2A51D4-0F3B-4C2B-8D44-91A7C3E2F0B8}");

  // By 0-based column index; rtl::Exception outside the columns.
  virtual void GetField(int32_t index, rtl::ComPtr<IField>& field) = 0;  // 4
  // By column name (ASCII case ignored); rtl::Exception for no such column.
  virtual void FieldByName(const std::string& name, rtl::ComPtr<IField>& field) = 0;  // 5
};

// A query over the connection; its rows are read when it opens.
struct IQuery : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{A7D9C2E1-5B6F-4A03-B8E2-2F4C6D8E0A15}");

  virtual int32_t RecordCount() = 0;                        // 7
  // The current row's fields; rtl::Exception when there is none.
  virtual void GetFields(rtl::ComPtr<IFields>& fields) = 0;  // 11
  virtual void SetSQL(const std::string& sql) = 0;           // 18
  // Runs the SQL text; false (and no rows) when the connection is closed or the statement fails.
  virtual bool Open() = 0;                                   // 22
  virtual bool OpenSQL(const std::string& sql) = 0;          // 23
  virtual bool Eof() = 0;                                    // 26
  virtual void First() = 0;                                  // 28
  virtual void Next() = 0;                                   // 30
};

struct IConnection : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{F1B3E5A7-9C2D-4E6F-8A0B-C4D6E8F0A2B3}");

  // 1 opens the database of the connection text, 0 closes it; rtl::Exception when it cannot open.
  virtual void SetConnected(int32_t connected) = 0;  // 15
};

struct IDBMechanism : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{0D4F6B8A-2C4E-4A6B-9D1F-3E5A7C9B1D2F}");

  virtual void GetConnection(rtl::ComPtr<IConnection>& connection) = 0;          // 9
  virtual void GetConnectionString(std::string& text) = 0;                      // 16
  virtual void SetConnectionString(const std::string& text) = 0;               // 29
  virtual void NewQuery(int32_t owner, rtl::ComPtr<IQuery>& query) = 0;         // 31
};

struct IDBService : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{3447FD57-8ED5-4A50-9801-8E67A0CF7277}");

  // The connection of the name from the loaded configuration; null when it names none.
  virtual void GetDBMechanism(const std::string& name, rtl::ComPtr<IDBMechanism>& mechanism) = 0;  // 8
  // Reads the configuration file; false when it is missing or no configuration.
  virtual bool LoadDBConfig(const std::string& folder, const std::string& configFile, void* reserved,
                            int32_t flags) = 0;  // 21
};

}  // namespace quenlor
