/*
 * Searches the paid fee items of a range of months and lists them for issuing. btnSearchClick
 * checks the two dates and stores the range in fkssqq_ and fkssqz_, from which LoadCertificateRows
 * works: it sends one request per company unit, polls for the answers, gathers the matching rows
 * in rows_ and has FillGrid show them. FormCreate must run first, because it sets area_ and
 * creates pdf_, on which sealing and rendering rely.
 */
#include "velquor/certificate/wszm/wszm_dy_view.h"

#include <set>

#include "common/common_utils.h"
#include "common/log.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "common/wait_hint.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmWszmDy_bind.h"
#include "grid/adv_string_grid.h"
#include "rtl/date_time.h"
#include "rtl/date_time_format.h"
#include "rtl/number_text.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/certificate/certificate_seal.h"
#include "velquor/certificate/disabled_form.h"
#include "velquor/certificate/title_image.h"
#include "velquor/certificate/wszm_rows.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_registry.h"
#include "win/path.h"

namespace velquor {

namespace {

constexpr int kPollPasses = 60;
constexpr uint32_t kIssuePollPause = 2000;

// Runs during static initialisation, so the view is registered under its menu code without a call
// from elsewhere.
[[maybe_unused]] const bool wszmIssueViewRegistered = [] {
  RegisterViewClass(&TFrmWszmDy::StaticClass(), ViewId(kWszmIssueMenuCode));
  return true;
}();

// The last day of the "yyyy-mm" month as "yyyy-mm-dd".
std::string LastDayOfFeeMonth(const std::string& month) {
  // "2024-02" becomes 2024-02-01 and returns "2024-02-29". Text that is no number turns into 0,
  // which is no valid month, so the encoding fails and the fallback applies.
  rtl::TDateTime first = 0;
  if (!rtl::TryEncodeDate(rtl::StrToIntDef(rtl::Copy(month, 1, 4), 0), rtl::StrToIntDef(rtl::Copy(month, 6, 2), 0), 1,
                          first)) {
    return month + "-01";
  }
  return rtl::FormatDateTime("yyyy-mm-dd", rtl::EndOfTheMonth(first));
}

std::vector<std::string> JsonTexts(const nlohmann::json& list) {
  std::vector<std::string> texts;
  if (!list.is_array()) return texts;
  for (const auto& item : list) {
    if (item.is_string()) texts.push_back(item.get<std::string>());
  }
  return texts;
}

// The company's unit number "_" agency code pairs.
std::set<std::string> CompanyKeys(const std::vector<std::string>& units) {
  // The key must be built just as AppendAnsweredRows builds it, or no answered row matches. Unit
  // A1 with agencies 01 and 02 gives A1_01 and A1_02; a unit without agencies gives no key.
  std::set<std::string> keys;
  auto company = common::GetICompanyService();
  for (const std::string& unit : units) {
    nlohmann::json agencies;
    company->GetSbjbjgListByDwbh(unit, agencies);
    for (const std::string& agency : JsonTexts(agencies)) keys.insert(unit + "_" + agency);
  }
  return keys;
}

}  // namespace

TFrmWszmDy::TFrmWszmDy(vcl::TComponent* owner, const std::string& params) : Tfrm_ViewBase(owner, params) {
  forms::BindFrmWszmDy(*this);
}

const TViewClass& TFrmWszmDy::StaticClass() {
  static const auto cls = MakeViewClass<TFrmWszmDy>("TFrmWszmDy", &Tfrm_ViewBase::StaticClass());
  return cls;
}

void TFrmWszmDy::FormCreate(vcl::TObject*) {
  area_ = CurrentAreaCode();
  pdf_ = std::make_unique<TWszmCertificatePdf>(area_);
  CreateGrid();
}

void TFrmWszmDy::FormShow(vcl::TObject*) {
  dtFkssqq->SetText("");
  dtFkssqz->SetText("");
}

void TFrmWszmDy::btnSearchClick(vcl::TObject*) {
  // Cuts "2024-03-15" to "2024-03". In this fixed-width form plain text comparison follows the
  // calendar, and a range within one month passes the check below.
  const std::string from = rtl::Copy(dtFkssqq->Text(), 1, 7);
  const std::string to = rtl::Copy(dtFkssqz->Text(), 1, 7);
  if (from.empty()) return common::Warn("请选择费款所属期起。");
  if (to.empty()) return common::Warn("请选择费款所属期止。");
  if (to < from) return common::Warn("起始日期不能大于结束日期。");
  // Set only after the checks, so a rejected input leaves the range of the last search in place.
  fkssqq_ = from + "-01";
  fkssqz_ = LastDayOfFeeMonth(to);
  DisabledForm disabled(*this);
  LoadCertificateRows("正在查询税收完税证明信息");
}

std::vector<std::string> TFrmWszmDy::CompanyUnits() {
  // A separate flag, so that an empty unit list also counts as fetched and is not asked for again.
  if (!unitsBuilt_) {
    nlohmann::json list;
    common::GetICompanyService()->GetDwbhList("", list);
    units_ = JsonTexts(list);
    unitsBuilt_ = true;
  }
  return units_;
}

bool TFrmWszmDy::LoadCertificateRows(const std::string& waitText) {
  ClearGrid();
  rows_ = nlohmann::json::array();
  const std::vector<std::string> units = CompanyUnits();
  common::TWaitHint hint(waitText);
  const std::set<std::string> keys = CompanyKeys(units);
  // Shared by the answers of all units and passes, so an item that comes back twice is listed
  // once.
  std::set<std::string> taken;
  auto service = common::GetIWszmService();
  const std::string djxh = common::GetIKjywrInfo()->GetDjxh();
  std::vector<std::string> pending;
  std::string error;
  bool failed = false;
  for (const std::string& unit : units) {
    std::string serial;
    if (!service->synCxSswszmRquest(djxh, fkssqq_, fkssqz_, unit, serial, error, "", "N")) {
      failed = true;
      break;
    }
    pending.push_back(serial);
  }
  for (int pass = 0; !failed && !pending.empty() && pass < kPollPasses; ++pass) {
    if (pass > 0) common::TCommonUtils::Delay(kIssuePollPause);
    // Walks backwards because erasing entry i shifts only the entries behind it, which this pass
    // has already visited.
    for (size_t i = pending.size(); i-- > 0 && !failed;) {
      nlohmann::json reply;
      const int32_t state = service->synCxSswszmRquestFk(pending[i], reply, error);
      // -1 ends the whole load and 0 means the answer is there; with any other state the serial
      // stays pending for the next pass.
      if (state == -1) {
        failed = true;
      } else if (state == 0) {
        AppendAnsweredRows(reply, keys, taken, rows_);
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  if (failed) {
    hint.Hide();
    common::GetIUIService()->ShowInfo(error, 0);
    return false;
  }
  // Rows arrive in the order the answers do; sorting by slip number first brings the rows of one
  // slip together.
  common::TCommonUtils::SortJsonArray(rows_, {"dzsphm", "zsxmdm", "zspmdm", "skssqq", "skssqz"}, true);
  FillGrid();
  hint.Hide();
  return true;
}

bool TFrmWszmDy::RenderCertificatePdf(const std::string& pdfPath, const std::string& printCount,
                                      const std::string& taxOffice, const nlohmann::json& certificate,
                                      std::string& error, bool merged) {
  return pdf_->RenderCertificatePdf(pdfPath, printCount, taxOffice, certificate, error, merged);
}

bool TFrmWszmDy::SealCertificatePdf(const std::string& pdfPath, const std::string& taxOffice, std::string& error) {
  // The qualifier is needed: the bare name would find this member, which takes no area, instead of
  // the free function.
  return velquor::SealCertificatePdf(pdfPath, area_, taxOffice, error);
}

void TFrmWszmDy::StampTitleImage(const std::string& pdfPath) {
  velquor::StampTitleImage(pdfPath, win::ResolvePathFrom(kCertificateTitleImage, AppFolder()));
}

}  // namespace velquor
