// The registration reception search: the query started (or an earlier one named by its serial number),
// its packages polled for, and every package not yet kept downloaded and filtered into its tab.

#include <algorithm>
#include <climits>

#include "common/log.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "host/company_service_intf.h"
#include "velquor/employee/dwzg_jsqkcx/dwzg_cbdjxx_jsqkcx_view.h"
#include "velquor/employee/reception_accessors.h"
#include "velquor/employee/reception_poll.h"
#include "velquor/employee/reception_service_error.h"
#include "velquor/core/record_text.h"
#include "velquor/employee/registration_reception_rules.h"

namespace velquor {

namespace {

// The %d takes the number of seconds until the wait goes on by itself.
constexpr char kReceptionTimeoutQuestion[] =
    "查询数据超时，系统将在%d秒后自动继续查询，您也可以点击【确定】按钮继续查询，或者点击【取消】按钮结束本次等待。";
// The order must match the tab indexes: PollPackages reads part i into tabs_[i], and StorePackage
// treats index kJcxx as the basic information.
constexpr const char* kReceptionParts[] = {"jcxx", "cbxx"};

// A non-negative count and an array of serial numbers, 0 and [] otherwise.
void ReadPart(const nlohmann::json& packages, const char* part, int& count, nlohmann::json& serials) {
  // Both outputs are reset first, so a missing or malformed part leaves an empty tab and nothing
  // of an earlier query.
  count = 0;
  serials = nlohmann::json::array();
  const auto found = packages.is_object() ? packages.find(part) : packages.end();
  if (!packages.is_object() || found == packages.end() || !found->is_object()) return;
  const auto number = found->find("count");
  if (number != found->end() && number->is_number_integer() && number->get<long long>() >= 0) {
    // The comparison is made in 64 bits before narrowing: a count of 3000000000 becomes 2147483647
    // and does not wrap to a negative number.
    count = static_cast<int>(std::min<long long>(number->get<long long>(), INT32_MAX));
  }
  const auto list = found->find("yblshList");
  if (list != found->end() && list->is_array()) {
    for (const auto& serial : *list) {
      // Entries that are not strings are dropped, so later comparisons and requests deal with text
      // only.
      if (serial.is_string()) serials.push_back(serial);
    }
  }
}

bool Listed(const nlohmann::json& serials, const std::string& serial) {
  for (const auto& listed : serials) {
    if (listed == serial) return true;
  }
  return false;
}

}  // namespace

// Runs in two stages: obtain the package list unless searchComplete_ says it is already there,
// then download what is not yet kept. A failed first stage skips the download. Exceptions are
// logged and become false, so the code after the catch hides the hint and enables the form again
// on every outcome.
bool Tfrm_DwzgCbdjxxJsqkcx::DoSearch() {
  common::TWaitHint hint("正在查询数据，请稍候");
  SetEnabled(false);
  bool result = false;
  try {
    result = (searchComplete_ || [&] {
      // The taken ids must go together with the kept rows. If they stayed, the basic filter would
      // take the people of a repeated query for duplicates and drop them.
      takenIds_->Clear();
      for (TabData& tab : tabs_) tab.kept.clear();
      nlohmann::json handle;
      if (!pendingSerial_.empty()) {
        handle = {{"yblsh", pendingSerial_}};
        // The serial number serves one search only; the next one that needs a package list starts
        // a new query.
        pendingSerial_.clear();
      } else if (!GetIEmployeeReceptionService()->StartReceptionQuery(condition_, handle)) {
        WarnReceptionServiceError();
        return false;
      }
      return PollPackages(handle, hint);
    }()) && Download(hint);
  } catch (const std::exception& e) {
    common::LogError("[Tfrm_DwzgCbdjxxJsqkcx.DoSearch]" + std::string(e.what()));
    result = false;
  }
  hint.Hide();
  SetEnabled(true);
  RefreshPageInfo();
  return result;
}

// Each poll writes into packages, which is read only once the outcome is Ready. Only Failed shows
// the service's message; other outcomes short of Ready just return false.
bool Tfrm_DwzgCbdjxxJsqkcx::PollPackages(const nlohmann::json& handle, common::TWaitHint& hint) {
  nlohmann::json packages;
  const PollOutcome outcome = PollUntilReady(
      [&] { return GetIEmployeeReceptionService()->PollReceptionQuery(handle, packages); },
      hint, "正在获取数据包信息，请稍候", kReceptionTimeoutQuestion);
  if (outcome == PollOutcome::Failed) WarnReceptionServiceError();
  if (outcome != PollOutcome::Ready) return false;
  for (int i = 0; i < 2; ++i) {
    ReadPart(packages, kReceptionParts[i], tabs_[i].count, tabs_[i].serials);
    // From here until a package is stored, count is the number the service announced, before any
    // filtering.
    tabs_[i].counted = false;
  }
  // Set before the download, since it stands for the package list and not for the rows.
  searchComplete_ = true;
  RefreshPageInfo();
  return true;
}

// Asks in one request for the serial numbers each tab lists but does not keep, then lets
// StorePackage distribute the answer. A tab whose count is 0 asks for nothing.
bool Tfrm_DwzgCbdjxxJsqkcx::Download(common::TWaitHint& hint) {
  nlohmann::json wanted = nlohmann::json::array();
  for (const TabData& tab : tabs_) {
    if (tab.count == 0) continue;
    for (const auto& serial : tab.serials) {
      bool kept = false;
      for (const auto& [keptSerial, rows] : tab.kept) kept = kept || keptSerial == serial;
      if (!kept) wanted.push_back(serial);
    }
  }
  // Returning before the counts are reset leaves the totals of kept tabs as they are.
  if (wanted.empty()) return true;
  common::LogInfo("待下载流水号:" + wanted.dump());
  hint.Show("正在获取数据信息，请稍候");
  for (TabData& tab : tabs_) {
    // The announced number gives way to a sum of filtered rows. If J1 keeps two people and J2 adds
    // one new person, the tab ends at 3, however many rows were announced. Tabs already counted
    // keep their sum, and later packages add to it.
    if (!tab.counted) tab.count = 0;
  }
  nlohmann::json packages;
  if (!GetIEmployeeReceptionService()->DownloadReceptionData(wanted, packages, nullptr)) {
    WarnReceptionServiceError();
    return false;
  }
  const std::vector<std::string> keyList = common::GetICompanyService()->GetInsuranceAccountKeys();
  // A set, because the filters receive these account keys for every package; a key looks like
  // DW001_440305000.
  const std::unordered_set<std::string> keys(keyList.begin(), keyList.end());
  if (packages.is_array()) {
    for (auto& package : packages) StorePackage(package, keys);
  }
  return true;
}

// Hands one package to each tab that lists its serial number. The data array is consumed on the
// way, so the caller must not use it afterwards.
void Tfrm_DwzgCbdjxxJsqkcx::StorePackage(nlohmann::json& package, const std::unordered_set<std::string>& keys) {
  if (!package.is_object()) return;
  const std::string serial = RecordText(package, "yblsh");
  common::LogInfo("处理流水号[" + serial + "]数据。");
  const auto data = package.find("data");
  const bool rows = data != package.end() && data->is_array();
  for (int i = 0; i < 2; ++i) {
    TabData& tab = tabs_[i];
    // A package that neither tab lists is ignored.
    if (!Listed(tab.serials, serial)) continue;
    if (rows) {
      try {
        // The rows move into the tab; a package both tabs list gives the first a copy.
        const bool listedAgain = i == 0 && Listed(tabs_[1].serials, serial);
        nlohmann::json source = listedAgain ? *data : std::move(*data);
        // Only the basic filter gets takenIds_, which lives across packages: a person in both J1
        // and J2 is kept from the first one only.
        nlohmann::json taken =
            i == kJcxx ? FilterJcxx(std::move(source), keys, *takenIds_) : FilterCbxx(std::move(source), keys);
        tab.count += static_cast<int>(taken.size());
        tab.kept.emplace_back(serial, std::move(taken));
      } catch (const std::exception& e) {
        // A filter that throws costs this tab this package only: the serial number stays out of
        // kept, and the other tab still gets its turn.
        common::LogError(std::string(i == kJcxx ? "[Tfrm_DwzgCbdjxxJsqkcx.FilterJcxx]" : "[Tfrm_DwzgCbdjxxJsqkcx.FilterCbxx]") +
                         e.what());
      }
    }
    // Set even when the data was unusable or the filter failed, so count now means filtered rows,
    // possibly 0.
    tab.counted = true;
  }
}

}  // namespace velquor
