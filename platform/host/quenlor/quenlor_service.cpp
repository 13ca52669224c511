/*
 * Turns the XML configuration into named mechanisms, each pairing a connection text with one
 * connection. Loading opens no database; that waits for SetConnected.
 */
#include "host/quenlor/quenlor_service.h"

#include <pugixml.hpp>

#include "rtl/strings.h"
#include "win/path.h"

namespace quenlor {

namespace {

// A value as a connection text carries it.
std::string Escaped(const std::string& value) {
  // Keeps a password such as "a;b=c" from being split as further pairs: it becomes "a&lim%b&eq%c".
  return rtl::StringReplace(rtl::StringReplace(value, "=", "&eq%", rtl::ReplaceAll), ";", "&lim%", rtl::ReplaceAll);
}

}  // namespace

// The connection receives text_ itself, so text_ must be declared before connection_.
Mechanism::Mechanism(std::string connectionText)
    : text_(std::make_shared<std::string>(std::move(connectionText))), connection_(rtl::MakeCom<Connection>(text_)) {}

// Queries share the one connection and hold a reference to it.
void Mechanism::NewQuery(int32_t, rtl::ComPtr<IQuery>& query) { query = rtl::MakeCom<Query>(connection_); }

void DBService::GetDBMechanism(const std::string& name, rtl::ComPtr<IDBMechanism>& mechanism) {
  auto found = mechanisms_.find(name);
  if (found == mechanisms_.end()) {
    mechanism.Reset();
  } else {
    mechanism = found->second;
  }
}

bool DBService::LoadDBConfig(const std::string& folder, const std::string& configFile, void*, int32_t) {
  pugi::xml_document document;
  if (!document.load_file(win::ResolvePath(configFile).c_str())) return false;
  pugi::xml_node root = document.child("DBConfig");
  if (!root) return false;
  const std::string base = win::IncludeTrailingPathDelimiter(win::ResolvePath(folder));
  for (const pugi::xml_node& entry : root.children("Connection")) {
    const std::string database = win::ResolvePathFrom(entry.attribute("Database").value(), base);
    // A repeated name replaces the earlier entry, also across loads, since the map isn't cleared
    // first.
    mechanisms_[entry.attribute("Name").value()] = rtl::MakeCom<Mechanism>(
        "Database=" + Escaped(database) + ";Password=" + Escaped(entry.attribute("Password").value()));
  }
  return true;
}

}  // namespace quenlor
