/*
 * Turns a registration serial number into the path of its company's database file, refusing text
 * that is not a serial number before any path is built.
 */
#include "host/company_file.h"

#include <algorithm>

#include "host/db_mechanism_intf.h"
#include "win/path.h"

namespace host {

bool IsSerialNumber(const std::string& djxh) {
  return !djxh.empty() && djxh.size() <= kMaxSerialNumberLength && std::all_of(djxh.begin(), djxh.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

std::string CompanyDatabaseFile(const std::string& subAppFolder, const std::string& djxh) {
  // The refused text is not repeated: it may be anything a caller passed.
  if (!IsSerialNumber(djxh)) {
    throw EDatabaseError("A registration serial number holds only digits and letters; no company database is "
                         "named by the one given");
  }
  // Only letters and digits reach this point, so "12AB" gives "Data\Data_12AB.db" and no separator
  // or dot can slip in.
  return win::ResolvePathFrom("Data\\Data_" + djxh + ".db", subAppFolder);
}

}  // namespace host
