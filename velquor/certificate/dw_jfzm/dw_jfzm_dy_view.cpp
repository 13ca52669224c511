/*
 * Prepares the form, checks the search input, runs the query and takes over its result. A search
 * passes the payer kinds and the bounds, empties the old result, starts a query at the service and
 * polls it by serial number until it finishes, fails or is cancelled. The company's own records
 * then go sorted into records_, from which the filter lists and shown_ are made; grid, printing
 * and export read shown_. FormCreate has to come first, since it sets the area and the switches
 * and creates the grid.
 */
#include "velquor/certificate/dw_jfzm/dw_jfzm_dy_view.h"

#include <vector>

#include "common/payment_certificate_accessors.h"
#include "common/service_accessors.h"
#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/date_edit.h"
#include "controls/nuv_combo_box.h"
#include "controls/nuv_speed_button.h"
#include "forms/FrmDwJfzmDy_bind.h"
#include "rtl/format.h"
#include "rtl/strings.h"
#include "vcl/controls/label.h"
#include "velquor/certificate/disabled_form.h"
#include "velquor/certificate/payment_record_texts.h"
#include "velquor/certificate/record_query_wait.h"
#include "velquor/certificate/system_parameter.h"
#include "velquor/core/area_values.h"
#include "velquor/core/view_registry.h"
#include "common/wait_hint.h"
#include "velquor/core/home_services.h"
#include "velquor/core/month_bounds.h"
#include "velquor/widgets/date_edit_font.h"

namespace velquor {

namespace {

// The initializer runs while the program's static objects are set up, which registers the view
// under its menu code. The variable exists for that effect and is not read.
[[maybe_unused]] const bool dwJfzmDyViewRegistered = [] {
  RegisterViewClass(&TFrmDwJfzmDy::StaticClass(), ViewId(kDwJfzmDyMenuCode));
  return true;
}();

std::string QueryError() {
  std::string text;
  common::GetICompanyPaymentRecordQuery()->GetErrorText(text);
  return text;
}

}  // namespace

TFrmDwJfzmDy::TFrmDwJfzmDy(vcl::TComponent* owner, const std::string& params) : Tfrm_PageViewBase(owner, params) {
  forms::BindFrmDwJfzmDy(*this);
}

TFrmDwJfzmDy::~TFrmDwJfzmDy() = default;

const TViewClass& TFrmDwJfzmDy::StaticClass() {
  static const auto cls = MakeViewClass<TFrmDwJfzmDy>("TFrmDwJfzmDy", &Tfrm_PageViewBase::StaticClass());
  return cls;
}

// The area is read before InitGrid because the grid hides the agency column by it. history_ is
// read last: it shows the export button here, and in a search it lets payers of other kinds
// through and is sent as "Y".
void TFrmDwJfzmDy::FormCreate(vcl::TObject* sender) {
  Tfrm_PageViewBase::FormCreate(sender);
  area_ = CurrentAreaCode();
  zjdzqz_ = common::GetISyspzxxIntf()->IsZjdzqz();
  InitGrid();
  for (controls::TjwQuillonDateEdit* edit : {dtFkssqq, dtFkssqz, dtJfrqq, dtJfrqz}) {
    SetDateEditFont(*edit, "微软雅黑", 11, 3355443);
  }
  history_ = SystemParameterOn("ENABLE_LSSBFJFQDCXDY");
  btnExportExcel->SetVisible(history_);
}

void TFrmDwJfzmDy::FormShow(vcl::TObject*) {
  for (controls::TjwQuillonDateEdit* edit : {dtFkssqq, dtFkssqz, dtJfrqq, dtJfrqz}) edit->SetText("");
}

// Kind 3 is passed on whenever the payer has it, kind 4 just with its parameter on: "34" gives
// ["3"] with the parameter off and ["3","4"] with it on. An empty list is refused unless history_
// is set.
bool TFrmDwJfzmDy::PayerKinds(nlohmann::json& kinds) {
  const std::string payer = common::GetIKjywrInfo()->GetJfrlx();
  kinds = nlohmann::json::array();
  if (payer.find('3') != std::string::npos) kinds.push_back("3");
  if (SystemParameterOn("ENABLE_JFZMDY_CJDW") && payer.find('4') != std::string::npos) kinds.push_back("4");
  if (kinds.empty() && !history_) {
    common::Warn("当前缴费人类型暂未支持此功能");
    return false;
  }
  return true;
}

// The first rule broken gives the warning. A pair may be left out as a whole but not by half, and
// one pair must be filled. The bounds are compared as texts, which relies on the date edits giving
// year-first dates with leading zeros, such as 2024-02-01 before 2024-10-01.
bool TFrmDwJfzmDy::ReadBounds(std::string& fkssqq, std::string& fkssqz, std::string& jfrqq, std::string& jfrqz) {
  fkssqq = dtFkssqq->Text();
  fkssqz = dtFkssqz->Text();
  jfrqq = dtJfrqq->Text();
  jfrqz = dtJfrqz->Text();
  const char* warning = nullptr;
  if (fkssqq.empty() && fkssqz.empty() && jfrqq.empty() && jfrqz.empty()) warning = "费款所属期起/止 或 缴费日期起/止 需填写至少一组";
  else if (!fkssqq.empty() && fkssqz.empty()) warning = "费款所属期止未填写";
  else if (!fkssqq.empty() && fkssqq > fkssqz) warning = "费款所属期起不能大于费款所属期止";
  else if (fkssqq.empty() && !fkssqz.empty()) warning = "费款所属期起未填写";
  else if (!jfrqq.empty() && jfrqz.empty()) warning = "缴费日期止未填写";
  else if (!jfrqq.empty() && jfrqq > jfrqz) warning = "缴费日期起不能大于缴费日期止";
  else if (jfrqq.empty() && !jfrqz.empty()) warning = "缴费日期起未填写";
  if (warning != nullptr) {
    common::Warn(warning);
    return false;
  }
  // Fee bounds widen to whole months after the comparison: 2024-01-15 to 2024-03-10 becomes
  // 2024-01-01 to 2024-03-31. The checks above guarantee that both are filled here. Payment days
  // stay as entered.
  if (!fkssqq.empty()) {
    fkssqq = FirstDayOfMonth(fkssqq);
    fkssqz = LastDayOfMonth(fkssqz);
  }
  return true;
}

// Runs before the query starts, so a failed or cancelled search leaves an empty list and not the
// records of the former one.
void TFrmDwJfzmDy::ClearForQuery() {
  ResetGrid();
  btnPrint->SetEnabled(false);
  records_ = nlohmann::json::array();
  shown_ = nlohmann::json::array();
  cbbSwjg->Items().Clear();
  FRecordCount = 0;
  lblPageRecCount->SetCaption(rtl::Format("共%d条记录", {FRecordCount}));
  CalcPageCount();
}

void TFrmDwJfzmDy::btnSearchClick(vcl::TObject*) {
  nlohmann::json kinds;
  if (!PayerKinds(kinds)) return;
  std::string fkssqq, fkssqz, jfrqq, jfrqz;
  if (!ReadBounds(fkssqq, fkssqz, jfrqq, jfrqz)) return;
  ClearForQuery();
  auto query = common::GetICompanyPaymentRecordQuery();
  nlohmann::json fetched = nlohmann::json::array();
  // Failed is the starting value, so a query that cannot even be started is reported like one that
  // breaks off.
  RecordPollOutcome outcome = RecordPollOutcome::Failed;
  {
    // The form stays disabled while the query is polled, so the user cannot start a second search
    // on it. The block ends before the messages below, which enables the form again by then.
    const DisabledForm disabled(*this);
    std::string serial;
    if (query->StartDwJfjlQuery(fkssqq, fkssqz, jfrqq, jfrqz, history_ ? "Y" : "N", kinds, serial)) {
      outcome = WaitForRecordQuery([&] {
        // An answer that is neither failed nor finished means keep waiting. fetched belongs to the
        // caller's scope and outlives the polling.
        const int32_t answer = query->FetchDwJfjlResult(serial, fetched);
        if (answer == kRecordQueryFailed) return RecordFetch::Failed;
        return answer == kRecordQueryFinished ? RecordFetch::Finished : RecordFetch::Running;
      });
    }
  }
  if (outcome == RecordPollOutcome::Failed) return common::Warn("缴费记录查询失败：" + QueryError());
  if (outcome == RecordPollOutcome::Cancelled) return;
  TakeRecords(fetched);
}

// An empty result leaves the cleared grid and filters as they are. Otherwise the order is fixed:
// sort records_, fill the lists from it, and let ApplyFilter show the first page.
void TFrmDwJfzmDy::TakeRecords(const nlohmann::json& fetched) {
  common::TWaitHint hint("加载数据，请稍候");
  std::vector<std::string> keys;
  GetICompanyUnitFacts()->GetRegistrationKeys(keys);
  records_ = OwnPaymentRecords(fetched, nlohmann::json::array(), keys);
  if (records_.empty()) {
    // The waiting hint is taken away first, so it does not stay up beside the message.
    hint.Hide();
    common::GetIUIService()->ShowInfo("未查询到缴费记录", 0);
    return;
  }
  SortByFeeStart(records_);
  FillFilterLists();
  ApplyFilter();
}

}  // namespace velquor
