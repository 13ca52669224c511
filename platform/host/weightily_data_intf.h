#pragma once
// The large-data storage component, an outside component of the host: it opens the local data through
// a library handed to it by path (Ulmaris), which creates and serves one database file per company.
// Conventions of the host's interfaces: operations in the order of their positions, texts UTF-8.

#include <cstdint>
#include <string>

#include "rtl/interface.h"

namespace host {

struct IWeightilyData : rtl::IInterface {
  static constexpr rtl::Guid IID = rtl::Guid::Parse("{C839A86D-C045-45E1-B71C-24A981E1ABFE}");

  // In template mode databaseFile is the template each company's file is made from.
  virtual void SetTemplateMode(bool templateMode) = 0;
  // Loads the library from libraryFile (a path); rtl::Exception when it cannot be loaded or lacks its
  // exports.
  virtual void Open(const std::string& databaseFile, const std::string& libraryFile) = 0;
  // A table whose rows the component keeps in batches of `batch` under the key column.
  virtual void RegisterTable(const std::string& table, const std::string& keyColumn, int32_t batch) = 0;
  // Makes the company's file current, creating it (0600) when it is missing; rtl::Exception before Open
  // or for a djxh that is no serial number.
  virtual void SwitchCompany(const std::string& djxh) = 0;
  // Lets the library go; a later Open starts again.
  virtual void Close() = 0;
};

}  // namespace host
