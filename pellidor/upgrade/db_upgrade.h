#pragma once
// Brings the local database up to the version the release expects, from the decrypted upgrade file: the
// entries newer than the stored version, in version order, in one transaction; then the highest version
// is stored in the system-parameter table.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/db_mechanism_intf.h"
#include "rtl/com_ptr.h"

namespace pellidor {

// One entry of the upgrade file: the version it leads to, its statements, and the area it is limited to
// ("" for all).
class TUpgrdeInfo {
public:
  std::string version;
  std::vector<std::string> statements;
  std::string areaCode;
};

// The entries of an upgrade file newer than a version, in the file's order from its end (comments and
// entries without statements left out), and the number of their statements.
struct UpgradeList {
  std::vector<std::unique_ptr<TUpgrdeInfo>> entries;
  int statementCount = 0;
};

// The upgrade file's XML read; rtl::Exception "XML: " + the parser's reason when it is no document.
UpgradeList ReadUpgradeList(std::string_view xml, const std::string& currentVersion);

class TDBUpgrade {
public:
  // Reads the stored version through the connection ("" when it has none or the query fails); a null
  // connection reads as "" too and makes Execute fail.
  TDBUpgrade(rtl::ComPtr<host::IDBMechanism> connection, std::string areaCode);

  // Parses, runs the statements and stores the version; false with LastError() on failure, when nothing
  // of the run stays.
  bool Execute(const std::string& xmlFile);
  // Collects the newer entries; count is the number of their statements.
  bool ParseConfigFile(const std::string& xmlFile, int& count);
  bool SetDBVersion(const std::string& version);

  const std::string& CurrentVersion() const { return currentVersion_; }
  const std::string& LastError() const { return lastError_; }
  const std::vector<std::unique_ptr<TUpgrdeInfo>>& Entries() const { return entries_; }

private:
  void RunStatements();
  std::string ReadVersion();

  rtl::ComPtr<host::IDBMechanism> connection_;
  std::string areaCode_;
  std::string currentVersion_;
  std::string lastError_;
  std::vector<std::unique_ptr<TUpgrdeInfo>> entries_;
};

// The connection name of the sub-application's main database.
std::string MainConnectionName(const std::string& subAppCode);

}  // namespace pellidor
