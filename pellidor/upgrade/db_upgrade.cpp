/*
 * Turns an XML list of versioned SQL statements into one database transaction. Execute has
 * ParseConfigFile keep the entries above the version read in the constructor and sort them;
 * RunStatements then executes those meant for this area, and SetDBVersion writes the last entry's
 * version before the commit, so statements and version stand or fall together. An object serves
 * one run: entries_ grows with each parse, and currentVersion_ is not read again. Failures end as
 * false with a text in lastError_ and the detail in the log.
 */
#include "pellidor/upgrade/db_upgrade.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>

#include <pugixml.hpp>

#include "common/log.h"
#include "host/platform_manager_intf.h"
#include "host/transaction_guard_intf.h"
#include "pellidor/upgrade/version_order.h"
#include "rtl/exception.h"
#include "rtl/format.h"
#include "rtl/strings.h"

namespace pellidor {

namespace {

// The djxh and key values of the one sb_xtcsb row that holds the version. ReadVersion and
// SetDBVersion must use the same pair, or a stored version would not be found again.
constexpr char kVersionOwner[] = "global_param";
constexpr char kVersionKey[] = "DBVersion";

bool IsComment(const pugi::xml_node& node) { return node.type() == pugi::node_comment; }

// The node's text as the DOM gives it: the text of all its descendants.
std::string NodeText(const pugi::xml_node& node) {
  std::string text;
  for (const pugi::xpath_node& part : node.select_nodes(".//text()")) text += part.node().value();
  return text;
}

// Child element names are not looked at: what has text is a statement. pugixml gives "" for an
// absent attribute, so an entry without AreaCode counts as one for all areas.
std::unique_ptr<TUpgrdeInfo> ReadEntry(const pugi::xml_node& node) {
  auto entry = std::make_unique<TUpgrdeInfo>();
  entry->version = node.attribute("version").value();
  entry->areaCode = node.attribute("AreaCode").value();
  for (const pugi::xml_node& child : node.children()) {
    if (IsComment(child)) continue;
    std::string statement = NodeText(child);
    // Besides an empty element this drops loose text directly under the entry, since NodeText
    // looks at descendants and a text node has none.
    if (!statement.empty()) entry->statements.push_back(std::move(statement));
  }
  return entry;
}

std::string FieldText(host::IDataSet& dataSet, const std::string& name) {
  rtl::ComPtr<host::IFields> fields;
  dataSet.GetFields(fields);
  rtl::ComPtr<host::IField> field;
  fields->FieldByName(name, field);
  std::string text;
  field->AsString(text);
  return text;
}

void SetFieldText(host::IDataSet& dataSet, const std::string& name, const std::string& text) {
  rtl::ComPtr<host::IFields> fields;
  dataSet.GetFields(fields);
  rtl::ComPtr<host::IField> field;
  fields->FieldByName(name, field);
  field->SetString(text);
}

// For its lifetime the connection refuses statements that would end, nest or mark the run's transaction
// (a connection without the guard refuses nothing; the run still checks that its transaction is open).
class TransactionStatementsRefused {
public:
  explicit TransactionStatementsRefused(const rtl::ComPtr<host::IDBMechanism>& connection)
      : guard_(connection.As<host::ITransactionGuard>()) {
    if (guard_ != nullptr) guard_->RefuseTransactionStatements(true);
  }
  // Also runs when an exception leaves RunStatements, so the refusal is lifted before Execute
  // commits or rolls back on the same connection.
  ~TransactionStatementsRefused() {
    if (guard_ != nullptr) guard_->RefuseTransactionStatements(false);
  }
  // A copy would lift the refusal as soon as the first of the two objects ended.
  TransactionStatementsRefused(const TransactionStatementsRefused&) = delete;
  TransactionStatementsRefused& operator=(const TransactionStatementsRefused&) = delete;

private:
  rtl::ComPtr<host::ITransactionGuard> guard_;
};

bool VersionBefore(const std::unique_ptr<TUpgrdeInfo>& a, const std::unique_ptr<TUpgrdeInfo>& b) {
  return CompareVersions(a->version, b->version) < 0;
}

}  // namespace

std::string MainConnectionName(const std::string& subAppCode) {
  return rtl::SameText(subAppCode, "M7") ? host::kMirexConnection : host::kVorinConnection;
}

TDBUpgrade::TDBUpgrade(rtl::ComPtr<host::IDBMechanism> connection, std::string areaCode)
    : connection_(std::move(connection)), areaCode_(std::move(areaCode)) {
  currentVersion_ = ReadVersion();
}

// A missing row and a failed query both give "", which sorts below any numbered version, so such a
// database receives all the versioned entries of the file.
std::string TDBUpgrade::ReadVersion() {
  if (connection_ == nullptr) return "";
  try {
    rtl::ComPtr<host::IDataSet> rows;
    if (!connection_->OpenQueryParams("select value from sb_xtcsb where djxh = ? AND key = ?",
                                      {kVersionOwner, kVersionKey}, rows) ||
        rows == nullptr || rows->GetRecordCount() == 0) {
      return "";
    }
    return FieldText(*rows, "value");
  } catch (const std::exception&) {
    return "";
  }
}

UpgradeList ReadUpgradeList(std::string_view xml, const std::string& currentVersion) {
  pugi::xml_document document;
  // parse_default leaves comments out of the tree; parse_comments adds them as nodes, which is why
  // this loop and ReadEntry test for them.
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_comments);
  if (!parsed) throw rtl::Exception(std::string("XML: ") + parsed.description());
  const pugi::xml_node root = document.document_element();
  if (!root) throw rtl::Exception("XML: no document element");
  UpgradeList list;
  for (pugi::xml_node node = root.last_child(); node; node = node.previous_sibling()) {
    // With 2.0 stored, 1.5 and 2.0 are passed over while 2.1 and 2.10 stay. An entry without a
    // version reads as "", which is not above even an empty current version, so it never runs.
    if (IsComment(node) || CompareVersions(node.attribute("version").value(), currentVersion) <= 0) continue;
    std::unique_ptr<TUpgrdeInfo> entry = ReadEntry(node);
    // Left out before counting, so an entry without statements cannot supply the version to store:
    // with 1.1 filled and 1.5 empty, 1.1 is stored.
    if (entry->statements.empty()) continue;
    list.statementCount += static_cast<int>(entry->statements.size());
    list.entries.push_back(std::move(entry));
  }
  return list;
}

// count covers this file alone, while entries_ also keeps what earlier calls added. Read and parse
// errors stop here as false, so Execute returns before it begins a transaction.
bool TDBUpgrade::ParseConfigFile(const std::string& xmlFile, int& count) {
  count = 0;
  try {
    std::ifstream in(xmlFile, std::ios::binary);
    if (!in) throw rtl::Exception("XML: File was not found");
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    UpgradeList list = ReadUpgradeList(xml, currentVersion_);
    count = list.statementCount;
    std::move(list.entries.begin(), list.entries.end(), std::back_inserter(entries_));
    // Sorted once, stably: equal versions stay in the order they came.
    std::stable_sort(entries_.begin(), entries_.end(), VersionBefore);
    return true;
  } catch (const std::exception& e) {
    lastError_ = e.what();
    common::LogError(std::string("[TDBUpgrade.ParseConfigFile]异常：") + e.what());
    return false;
  }
}

// A statement the database refuses ends the run: what ran before it is rolled back with it. So does one
// that ends the run's transaction, which the guard refuses or the check after it finds.
void TDBUpgrade::RunStatements() {
  TransactionStatementsRefused refused(connection_);
  for (const auto& entry : entries_) {
    // The area is tested here and not while parsing, so a skipped entry still counts and can still
    // give the stored version: for area 4403, a last entry 1.2 limited to 3100 does not run, yet
    // 1.2 is stored.
    if (!entry->areaCode.empty() && !rtl::SameText(entry->areaCode, areaCode_)) continue;
    for (const std::string& statement : entry->statements) {
      bool ran = false;
      // ExecSQL can fail by returning false or by throwing EDatabaseError. This text serves the
      // first case; the exception's own text replaces it in the second.
      std::string reason = "the statement did not run";
      try {
        ran = connection_->ExecSQL(statement);
      } catch (const host::EDatabaseError& e) {
        reason = e.what();
      }
      // Asked after each statement, because once the transaction is gone the following statements
      // would take effect on their own and no rollback could undo them.
      if (ran && !connection_->InTransaction()) {
        ran = false;
        reason = "the statement ended the upgrade's transaction";
      }
      if (!ran) {
        common::LogError("[TDBUpgrade.Execute]升级语句执行错误。");
        throw rtl::Exception("version " + entry->version + ": " + reason);
      }
    }
  }
}

bool TDBUpgrade::Execute(const std::string& xmlFile) {
  int count = 0;
  if (!ParseConfigFile(xmlFile, count)) return false;
  if (count == 0) {
    common::LogInfo("数据库已是最新版本，不用升级");
    return true;
  }
  bool result = false;
  // Set after BeginTransaction has returned: if that call throws, there is no transaction to
  // commit or roll back below.
  bool begun = false;
  try {
    if (connection_ == nullptr) throw rtl::Exception("no connection to the local database");
    connection_->BeginTransaction();
    begun = true;
    RunStatements();
    // The sort puts the highest version last, and a count above zero guarantees an entry.
    // SetDBVersion must run before the commit; when it returns false, result stays false and the
    // statements are rolled back too.
    const std::string& version = entries_.back()->version;
    if (SetDBVersion(version)) {
      common::LogInfo(rtl::Format("数据库升级成功，当前版本号为：%s", {version}));
      result = true;
    }
  } catch (const std::exception& e) {
    lastError_ = "数据库升级异常";
    common::LogError(std::string("[TDBUpgrade.Execute]异常：") + e.what());
  }
  if (begun) {
    // A try block of its own, since a failing commit must still turn the result to false instead
    // of letting the exception out of Execute.
    try {
      if (result) {
        connection_->CommitTransaction();
      } else {
        connection_->RollbackTransaction();
      }
    } catch (const std::exception& e) {
      lastError_ = "数据库升级异常";
      common::LogError(std::string("[TDBUpgrade.Execute]异常：") + e.what());
      result = false;
    }
  }
  return result;
}

bool TDBUpgrade::SetDBVersion(const std::string& version) {
  try {
    rtl::ComPtr<host::IDataSet> rows;
    // Selects whole rows, because an appended row needs djxh and key filled in as well as value.
    if (!connection_->OpenQueryParams("select * from sb_xtcsb where djxh = ? and key = ?", {kVersionOwner, kVersionKey},
                                      rows) ||
        rows == nullptr) {
      throw rtl::Exception("the version row cannot be read");
    }
    // Edit changes the row already there and Append starts a new one, so the key pair keeps a
    // single row. Post writes the fields, so they are set before it.
    if (rows->GetRecordCount() > 0) {
      rows->Edit();
    } else {
      rows->Append();
    }
    SetFieldText(*rows, "djxh", kVersionOwner);
    SetFieldText(*rows, "key", kVersionKey);
    SetFieldText(*rows, "value", version);
    rows->Post();
    return true;
  } catch (const std::exception& e) {
    lastError_ = "设置数据库版本号失败";
    common::LogError(std::string("[TDBUpgrade.SetDBVersion]异常：") + e.what());
    return false;
  }
}

}  // namespace pellidor
