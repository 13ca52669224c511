/*
 * Turns the module's sub-application code into a connection name and asks the platform manager for
 * that connection. Nothing is cached here: each call works out the name and fetches the connection
 * again.
 */
#include "carravel/data/db_connection.h"

#include "common/host_window.h"
#include "common/service_accessors.h"
#include "host/platform_manager_intf.h"

namespace carravel {

std::string GetSubAppCode() { return common::GetSubAppCodeOfModule(); }

std::string ConnectionNameOf(const std::string& subAppCode) {
  return subAppCode == "M7" ? host::kMirexConnection : host::kVorinConnection;
}

std::string GetDBConnectionName() { return ConnectionNameOf(GetSubAppCode()); }

rtl::ComPtr<host::IDBMechanism> GetMainConnection() {
  std::string name = GetDBConnectionName();
  rtl::ComPtr<host::IDBMechanism> connection;
  common::GetIPlatformManager()->GetDBMechanism(name, connection);
  // Checked here because callers dereference the result at once.
  if (connection == nullptr) throw host::EDatabaseError("No database connection named " + name);
  return connection;
}

}  // namespace carravel
