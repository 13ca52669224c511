/*
 * Lists the companies in a withholding client's local database as JSON. GetDKDJCompanyList builds
 * a DKDJManager over the client's folder. Open has to succeed first: it decrypts the stored
 * configuration, loads the database library and sets mechanism_ and connection_, and Companies
 * then runs its queries through mechanism_. In the row loop IsDeclare may drop a company, and
 * GetLastSalaryStatus adds its latest figures. Failures are logged and show as an empty object or
 * as a list that is empty or stops short.
 */
#include "carravel/system/dkdj_manager.h"

#include <exception>

#include "carravel/system/dkdj_db_service.h"
#include "carravel/system/stored_key.h"
#include "carravel/transport/crypto/des_crypt_file.h"
#include "common/amount_text.h"
#include "common/log.h"
#include "common/param_text.h"
#include "rtl/clock.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/exception.h"
#include "rtl/file_stream.h"
#include "rtl/format.h"
#include "rtl/ini_file.h"
#include "rtl/json_member_text.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "win/binary_name.h"
#include "win/path.h"

namespace carravel {

namespace {

constexpr char kConfigFile[] = "AppModules\\NUVKHD\\AppComs\\DB\\NUVKHDDB.dbc";
constexpr char kStaticConfig[] = "AppComs\\Main\\JexStatic.cfg";
// The smallest date of the client's date columns (0001-01-01); like 0 it stands for no date.
constexpr double kMinDate = -693593.0;
constexpr char kConnectionName[] = "NUVKHDMainCon";
// The join returns a company only when KJYWRXXBMFB holds a row with the same KJYWRBM and KJYWRID
// whose YXBZ is '1', and once for each such row.
constexpr char kCompanies[] =
    "SELECT A.* from KJYWRXXB A, KJYWRXXBMFB B where A.KJYWRBM = B.KJYWRBM and A.KJYWRID = B.KJYWRID and "
    "B.YXBZ='1'";

// The company members and their columns, in the list's order; "nsrsbh" is upper-cased, "djrq" a date.
constexpr std::pair<const char*, const char*> kCompanyColumns[] = {
    {"kjywrmc", "KJYWRMC"},        {"nsrsbh", "KJYWRBM"},         {"djxh", "DJXH"},
    {"zgswjg", "ZGSWJG"},          {"zgswjgmc", "ZGSWJGMC"},      {"cwfzr", "CWFZR"},
    {"fddbr", "FRDB"},             {"address", "DZ"},             {"yzbm", "YZBM"},
    {"lxdh", "DH"},                {"dzyx", "DZXX"},              {"jjlx", "DJZCLX"},
    {"jjlxmc", "JJLXMC"},          {"hy", "HY"},                  {"hymc", "HYMC"},
    {"zgswskfj_dm", "ZGSWSKFJ_DM"}, {"zgswskfj_mc", "ZGSWSKFJ_MC"}, {"kzztdjlx_dm", "KZZTDJLX_DM"},
    {"kzztdjlx_mc", "KZZTDJLX_MC"}, {"djrq", "DJRQ"},              {"jdxzdm", "JDXZDM"},
};

// Offices whose city is served by its own area (separately planned cities): skipped under the
// province's code.
constexpr std::pair<const char*, const char*> kCityExceptions[] = {
    {"21", "2102"}, {"33", "3302"}, {"35", "3502"}, {"37", "3702"}, {"44", "4403"}};

// The plain configuration in a file only the user may read, removed when the scope ends.
class PlainConfig {
public:
  // False (and nothing left behind) when the stored form cannot be decrypted.
  bool Write(const std::string& storedFile) {
    rtl::FileStream stored(storedFile, rtl::FileMode::OpenRead);
    std::string cipher(static_cast<size_t>(stored.Size()), '\0');
    if (!cipher.empty()) stored.ReadBuffer(cipher.data(), cipher.size());
    std::string plain;
    if (DecryptDESString(cipher, DKDJConfigKey(), plain) != kDesDone) return false;
    // path_ is set before the content is written, so the destructor removes the file even when
    // writing throws.
    path_ = win::GetTempFileName("", "dkdj");
    if (path_.empty()) return false;
    rtl::FileStream file(path_, rtl::FileMode::OpenWrite);
    file.WriteBuffer(plain.data(), plain.size());
    return true;
  }
  ~PlainConfig() {
    if (!path_.empty()) win::DeleteFile(path_);
  }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

// "dkdjPath" may be a string or an object; a non-empty "path" member of the object takes
// precedence.
std::string FolderOf(const nlohmann::json& options) {
  std::string folder = rtl::JsonStringMember(options, "dkdjPath");
  auto path = options.find("dkdjPath");
  if (path != options.end() && path->is_object()) {
    const std::string given = rtl::JsonStringMember(*path, "path");
    if (!given.empty()) folder = given;
  }
  return folder;
}

std::string QueryFieldText(quenlor::IFields& fields, const char* column) {
  rtl::ComPtr<quenlor::IField> field;
  fields.FieldByName(column, field);
  std::string text;
  field->AsString(text);
  return text;
}

rtl::ComPtr<quenlor::IFields> CurrentFields(quenlor::IQuery& query) {
  rtl::ComPtr<quenlor::IFields> fields;
  query.GetFields(fields);
  return fields;
}

std::string MonthText(rtl::TDateTime value, const char* format) { return rtl::FormatDateTime(format, value); }

// Serves one call. Companies may run only after Open returned true, because NewQuery uses
// mechanism_ without a null check.
class DKDJManager {
public:
  explicit DKDJManager(const nlohmann::json& options) : options_(options), folder_(FolderOf(options)) {}
  ~DKDJManager() {
    try {
      if (connection_ != nullptr) connection_->SetConnected(0);
    } catch (...) {  // closing a connection that never opened
    }
  }

  bool Open();
  nlohmann::json Companies();

private:
  // Names are appended without a separator, so the folder from the options has to end with one.
  std::string InFolder(const std::string& relative) const { return win::ResolvePath(folder_ + relative); }
  bool Exists(const std::string& relative) const;
  bool Skipped(const std::string& office, const std::string& areaCode) const;
  bool IsDeclare(int months, int32_t id);
  void GetLastSalaryStatus(int32_t id, nlohmann::json& company);
  rtl::ComPtr<quenlor::IQuery> NewQuery() {
    rtl::ComPtr<quenlor::IQuery> query;
    mechanism_->NewQuery(0, query);
    return query;
  }

  // A reference, not a copy: the options must outlive the manager, as they do in
  // GetDKDJCompanyList.
  const nlohmann::json& options_;
  std::string folder_;
  // Members are released in reverse order, so the connection goes before the mechanism that gave
  // it, and the service goes last. The destructor body has disconnected by then.
  rtl::ComPtr<quenlor::IDBService> service_;
  rtl::ComPtr<quenlor::IDBMechanism> mechanism_;
  rtl::ComPtr<quenlor::IConnection> connection_;
};

bool DKDJManager::Exists(const std::string& relative) const {
  if (win::FileExists(InFolder(relative))) return true;
  common::LogInfo(folder_ + relative + "文件不存在");
  return false;
}

bool DKDJManager::Open() {
  if (!Exists(kConfigFile)) return false;
  // Lives until Open returns, so the plain file is there while LoadDBConfig reads it and is
  // deleted on each return path after that.
  PlainConfig config;
  if (!config.Write(InFolder(kConfigFile))) return false;
  const std::string library = folder_ + "Quenlor.dll";
  if (!win::FileExists(win::ExtractFilePath(InFolder("Quenlor.dll")) + win::LibraryFileName("Quenlor.dll"))) {
    common::LogInfo(library + "文件不存在");
    return false;
  }
  service_ = NewDBService(library);
  if (service_ == nullptr || !service_->LoadDBConfig(folder_ + "AppModules\\NUVKHD", config.Path(), nullptr, 1)) {
    common::LogInfo("调用LoadDBConfig失败！");
    return false;
  }
  service_->GetDBMechanism(kConnectionName, mechanism_);
  if (mechanism_ == nullptr) {
    common::LogInfo("IDBMechanism创建失败！");
    return false;
  }
  try {
    std::string text;
    mechanism_->GetConnectionString(text);
    // The provider has to be set before the connection is fetched and opened below, so that it
    // opens with the client's own wxsqlite3.dll.
    mechanism_->SetConnectionString(common::SetKeyValue(text, "Provider", folder_ + "wxsqlite3.dll"));
    mechanism_->GetConnection(connection_);
    connection_->SetConnected(1);
    return true;
  } catch (...) {
    return false;
  }
}

bool DKDJManager::Skipped(const std::string& office, const std::string& areaCode) const {
  // The area digits begin at the second character of an office code, and Copy counts from 1:
  // "14403050000" gives the city "4403". Under the area "44" that office is skipped as an
  // exception; under "4403" no exception applies, the prefix matches and it is kept.
  const std::string city = rtl::Copy(office, 2, 4);
  for (const auto& [area, exception] : kCityExceptions) {
    if (areaCode == area && city == exception) return true;
  }
  return rtl::Copy(office, 2, rtl::Length(areaCode)) != areaCode;
}

bool DKDJManager::IsDeclare(int months, int32_t id) {
  try {
    // The current month counts as the first: 1 starts at the beginning of this month, and 3 asked
    // in May starts in March.
    const rtl::TDateTime start = rtl::IncMonth(rtl::StartOfTheMonth(rtl::Now()), -(months - 1));
    rtl::ComPtr<quenlor::IQuery> query = NewQuery();
    // The values are an integer and a date made here: no outside text reaches the statement.
    return query->OpenSQL(rtl::Format("SELECT * from SBZB where SBSJ > '%s' and KJYWRID = %d",
                                      {MonthText(start, "yyyy-mm-01 00:00:01"), id})) &&
           query->RecordCount() > 0;
  } catch (const std::exception& e) {
    // A failed query counts as no declaration, so with the month filter on the company is left
    // out.
    common::LogInfo(std::string("[TDKDJManager.IsDeclare]") + e.what());
  }
  return false;
}

void DKDJManager::GetLastSalaryStatus(int32_t id, nlohmann::json& company) {
  // Set before anything can fail, so that both members are present whichever way the method ends.
  company["nsrs"] = "0";
  company["se"] = "0.00";
  try {
    const rtl::TDateTime now = rtl::Now();
    rtl::ComPtr<quenlor::IQuery> query = NewQuery();
    // The window is twelve months including the current one: in 202405 it runs from 202306 to
    // 202405. Comparing as text works because yyyymm has a fixed width with the year first.
    const std::string sql = rtl::Format(
        "SELECT SDYF, NSRS, SJYNSE FROM SBZB WHERE KJYWRID = %d AND SBBZ=2 AND BBLB='SB0603' AND SDYF >= '%s' AND "
        "SDYF <= '%s' ORDER BY SDYF DESC",
        {id, MonthText(rtl::IncMonth(now, -11), "yyyymm"), MonthText(now, "yyyymm")});
    if (!query->OpenSQL(sql) || query->RecordCount() == 0) return;
    // The descending sort puts the latest month first, so one row is enough.
    query->First();
    rtl::ComPtr<quenlor::IFields> fields = CurrentFields(*query);
    rtl::ComPtr<quenlor::IField> nsrs, se;
    // Fields are numbered from 0 in the order of the SELECT: 1 is NSRS and 2 is SJYNSE. Reordering
    // its columns means changing these indexes too.
    fields->GetField(1, nsrs);
    fields->GetField(2, se);
    company["nsrs"] = std::to_string(nsrs->AsInteger());
    company["se"] = common::PlainAmountText(se->AsFloat());
  } catch (const std::exception& e) {
    common::LogInfo(std::string("[TDKDJManager.GetLastSalaryStatus]") + e.what());
  }
}

nlohmann::json DKDJManager::Companies() {
  nlohmann::json result = {{"companyList", nlohmann::json::array()}};
  std::string areaCode;
  int innerVer = 0;
  // Without this file areaCode stays empty, which turns the area filter off, and "innerver" is 0.
  // With it, an area code in the options takes precedence over the one in the file.
  if (win::FileExists(InFolder(kStaticConfig))) {
    const rtl::IniFile staticConfig(InFolder(kStaticConfig));
    areaCode = rtl::JsonStringMember(options_, "areaCode");
    if (areaCode.empty()) areaCode = staticConfig.ReadString("StaticInfo", "areaCode", "");
    innerVer = staticConfig.ReadInteger("StaticInfo", "InnerVerType", 0);
  }
  // value() throws when "filterAreaCode" is present but no boolean; GetDKDJCompanyList catches
  // that and returns an empty object.
  const bool filterArea = options_.value("filterAreaCode", false) && !areaCode.empty();
  const std::string monthCount = rtl::JsonStringMember(options_, "monthCount");
  rtl::ComPtr<quenlor::IQuery> query = NewQuery();
  query->SetSQL(kCompanies);
  if (!query->Open()) {
    common::LogInfo("查询企业列表数据库操作失败！");
    // A failed query still returns an empty "companyList", whereas a failed Open gives an object
    // without that member.
    return result;
  }
  // The try encloses the whole loop: an exception in one row ends the listing, but the companies
  // added before it are kept.
  try {
    for (query->First(); !query->Eof(); query->Next()) {
      rtl::ComPtr<quenlor::IFields> fields = CurrentFields(*query);
      rtl::ComPtr<quenlor::IField> idField, djrqField;
      fields->FieldByName("KJYWRID", idField);
      const int32_t id = idField->AsInteger();
      if (filterArea && Skipped(QueryFieldText(*fields, "ZGSWJG"), areaCode)) continue;
      // An empty monthCount turns this filter off, and text that is no number counts as 1. It
      // comes after the area test because it costs a query for each company.
      if (!monthCount.empty() && !IsDeclare(rtl::StrToIntDef(monthCount, 1), id)) continue;
      nlohmann::json company;
      // Each column is first stored as text; "nsrsbh" and "djrq" are then replaced by their final
      // forms.
      for (const auto& [member, column] : kCompanyColumns) company[member] = QueryFieldText(*fields, column);
      company["nsrsbh"] = rtl::UpperCase(company["nsrsbh"].get<std::string>());
      fields->FieldByName("DJRQ", djrqField);
      const double djrq = djrqField->AsDateTime();
      // Without the test a date of 0 would come out as 1899-12-30. In the format "nn" is the
      // minutes, as "mm" is the month.
      company["djrq"] = djrq == 0 || djrq <= kMinDate ? "" : rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", djrq);
      company["innerver"] = innerVer;
      GetLastSalaryStatus(id, company);
      result["companyList"].push_back(std::move(company));
    }
  } catch (const std::exception& e) {
    common::LogInfo(std::string("[TDKDJManager.GetDKDJCompanyList]") + e.what());
  }
  return result;
}

}  // namespace

std::string DKDJConfigKey() { return CarravelStoredKey("Withholding", "ConfigKey"); }

nlohmann::json GetDKDJCompanyList(const nlohmann::json& options) {
  try {
    DKDJManager manager(options);
    // The result is complete before the manager's destructor disconnects.
    if (manager.Open()) return manager.Companies();
  } catch (const std::exception& e) {
    common::LogInfo(std::string("[TDKDJManager.InitSqlite]") + e.what());
  }
  // Reached when Open returns false and also after a caught exception, whichever step threw it.
  common::LogInfo("InitSqlite初始化失败！");
  return nlohmann::json::object();
}

}  // namespace carravel
