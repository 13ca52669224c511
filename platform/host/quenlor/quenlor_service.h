/*
 * A service keeps counted references to its mechanisms by name, and each mechanism pairs one
 * connection with the text that describes it. Both getters hand out what the mechanism already
 * holds, so asking again opens nothing new.
 */
#pragma once
// Quenlor's database service: the connections named by a configuration file, each over its own file.

#include <map>
#include <memory>
#include <string>

#include "host/quenlor/quenlor_intf.h"
#include "host/quenlor/quenlor_query.h"
#include "rtl/interfaced_object.h"

namespace quenlor {

class Mechanism : public rtl::InterfacedObject<IDBMechanism> {
public:
  explicit Mechanism(std::string connectionText);

  void GetConnection(rtl::ComPtr<IConnection>& connection) override { connection = connection_; }
  void GetConnectionString(std::string& text) override { text = *text_; }
  // Writes into the shared string instead of replacing the pointer, so whoever holds the same
  // string sees the new text; connection_ is left alone.
  void SetConnectionString(const std::string& text) override { *text_ = text; }
  void NewQuery(int32_t owner, rtl::ComPtr<IQuery>& query) override;

private:
  std::shared_ptr<std::string> text_;
  rtl::ComPtr<Connection> connection_;
};

class DBService : public rtl::InterfacedObject<IDBService> {
public:
  void GetDBMechanism(const std::string& name, rtl::ComPtr<IDBMechanism>& mechanism) override;
  bool LoadDBConfig(const std::string& folder, const std::string& configFile, void* reserved, int32_t flags) override;

private:
  std::map<std::string, rtl::ComPtr<Mechanism>> mechanisms_;
};

}  // namespace quenlor
