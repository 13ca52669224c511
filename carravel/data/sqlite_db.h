#pragma once
// TSQLiteDbImpl: the current company's database file, opened by Carravel itself with the company key
// and kept open until the current company changes. Used from the thread that calls it.

#include <memory>
#include <string>

#include "carravel/core/sb_base_obj.h"
#include "common/intf/sqlite_db_intf.h"
#include "host/plugin_protocol.h"

struct sqlite3;

namespace carravel {

class TSQLiteDbImpl : public TSBBaseObj<common::ISQLiteDb> {
public:
  const common::BusinessPropertyTableBase& PublishedProperties() const override;

  void Query(const std::string& sql, rtl::ComPtr<common::ISQLiteCursor>& cursor) override;

  // The company whose file is open ("" before the first query).
  const std::string& OpenDjxh() const { return djxh_; }
  bool IsOpen() const { return db_ != nullptr; }

private:
  // Opens the current company's file when it is not open yet; false when there is none to open.
  bool OpenCurrentCompany();

  std::string djxh_;
  std::shared_ptr<sqlite3> db_;
};

// The current company's database file: the current sub-application's folder + "Data\Data_<djxh>.db";
// host::EDatabaseError when djxh is no serial number.
std::string CompanyDatabaseFile(const std::string& djxh);

extern const host::ServiceClassRef kSQLiteDbImplClass;

}  // namespace carravel
