/*
 * Refreshes employee registration and wage data through asynchronous tasks of the employee
 * service, run from a modal form. The two Show functions create the form, whose show event enables
 * a timer. The timer's tick runs a Refresher while the form is modal and then closes the form. The
 * Refresher starts the wanted tasks, polls them until they finish, fail or are given up, and hands
 * all results over in one save. Its outcome is copied into the form, where the callers read it
 * after the modal call returns.
 */
#include "velquor/core/update_ygcbxx.h"

#include "forms/FrmUpdateYgcbxx_bind.h"
#include "velquor/core/form_classes.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "common/common_utils.h"
#include "common/service_accessors.h"
#include "common/wait_hint.h"
#include "dialogs/djs_dialog.h"
#include "rtl/clock.h"
#include "rtl/date_time_format.h"
#include "rtl/json_parse.h"
#include "rtl/strings.h"
#include "velquor/core/system_settings.h"

namespace velquor {

void TFrmUpdateYgcbxx::LoadLayout() { LoadVelquorLayout(*this); }

namespace {

// 60 rounds with a pause of 2000 ms make about two minutes of waiting before the user is asked
// whether to go on.
constexpr int kRounds = 60;
constexpr uint32_t kRoundPauseMs = 2000;
constexpr char kUpdateTimeoutQuestion[] =
    "更新数据超时，系统将在%d秒后自动继续更新，您也可以点击【确定】按钮继续更新，或者点击【取消】按钮结束本次等待。";

// StartAsynTask fills serial, and each poll passes it back with the id. The data of a task that
// was not wanted stays empty and is handed to the save like that.
struct Task {
  const char* id;
  bool wanted = false;
  bool finished = false;
  std::string serial;
  std::string data;
};

// The data's member "count" when it is a non-zero number.
bool HasCount(const std::string& data) {
  nlohmann::json parsed = rtl::ParseJsonOrDiscarded(data);
  if (!parsed.is_object()) return false;
  auto count = parsed.find("count");
  // {"count": 12} counts, while {"count": 0} and the text {"count": "12"} do not.
  return count != parsed.end() && count->is_number() && count->get<double>() != 0;
}

// In this format nn stands for minutes, because mm is the month.
void RecordSync(const char* key) {
  common::GetISysParamIntf()->SetValue(key, rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", rtl::Now()));
}

// One refresh: the tasks in start order "0228", "0276", "0230".
class Refresher {
public:
  // "0276" runs only along with the registrations. Its switch is compared exactly, so a lower-case
  // "y" does not turn it off, whereas Forced ignores case.
  Refresher(bool registrations, bool wages, std::string waitText)
      : registrations_(registrations),
        wages_(wages),
        waitText_(std::move(waitText)),
        tasks_{Task{"0228", registrations},
               Task{"0276", registrations && SystemConfigValue("COMPATIBLE_SBFGL_042", "") != "Y"},
               Task{"0230", wages}} {}

  // False on a failed start, a failed poll, a cancelled wait or a failed save. Nothing is saved
  // unless all wanted tasks have finished, even if some already delivered data.
  bool Run() {
    hint_.Show(waitText_);
    // Asked before anything is fetched, so that Save can still report usable data when the refresh
    // itself brings back none.
    if (registrations_) localRegistrations_ = employees_->HasLocalYgcbdjxx();
    if (wages_) localWages_ = employees_->HasLocalYgjfgz();
    if (!StartTasks()) return false;
    for (;;) {
      // Shown again on each pass because the hint was hidden for the question. Going on keeps the
      // serials and the finished tasks, and polls only the open ones.
      hint_.Show(waitText_);
      if (!PollRounds()) return false;
      if (AllFinished()) return Save();
      hint_.Hide();
      if (!dialogs::ShowCountDownDialog(kUpdateTimeoutQuestion, 15, "提示")) return false;
    }
  }
  bool Saved() const { return saved_; }

private:
  Task& Of(const char* id) {
    for (Task& task : tasks_) {
      if (std::string(task.id) == id) return task;
    }
    throw std::logic_error("no task " + std::string(id));
  }

  bool AllFinished() const {
    for (const Task& task : tasks_) {
      if (!task.finished) return false;
    }
    return true;
  }

  void Fail(const std::string& text) {
    hint_.Hide();
    common::GetIUIService()->ShowWarning(text, 0);
  }

  bool StartTasks() {
    for (Task& task : tasks_) {
      // Unwanted tasks count as finished from the start, so polling skips them and AllFinished
      // does not wait for them.
      task.finished = !task.wanted;
      if (!task.wanted) continue;
      std::string error;
      if (!employees_->StartAsynTask(task.id, task.serial, error)) {
        Fail(error);
        return false;
      }
    }
    return true;
  }

  // False when a task failed; otherwise the rounds ended with everything finished or ran out.
  bool PollRounds() {
    for (int round = 0; round < kRounds; ++round) {
      // This order also decides which error the user sees when two tasks fail in the same round,
      // as the first failure ends the polling.
      for (const char* id : {"0228", "0230", "0276"}) {
        Task& task = Of(id);
        if (task.finished) continue;
        std::string error, data;
        // 0 means the data are there and -1 that the task failed. Any other result leaves the task
        // open for the next round.
        int32_t result = employees_->GetAsynTaskResult(task.id, task.serial, error, data);
        if (result == 0) {
          task.finished = true;
          task.data = data;
        } else if (result == -1) {
          Fail("更新数据失败：" + error);
          return false;
        }
      }
      // Checked before the pause, so the last result does not cost another two seconds.
      if (AllFinished()) return true;
      common::TCommonUtils::Delay(kRoundPauseMs);
    }
    return true;
  }

  bool Save() {
    std::string error;
    // The data of "0276" go last, after the error text, and not next to the other two.
    if (!employees_->SaveYgcbxx(Of("0228").data, Of("0230").data, 0, 0, error, Of("0276").data)) {
      Fail("保存职工参保登记信息失败：" + error);
      return false;
    }
    // Set regardless of the result below: a refresh that saved zero records with nothing local
    // before gives Saved true but a false result.
    saved_ = true;
    if (registrations_) {
      RecordSync("zgcbdj_sc_sjtbsj");
      RecordSync("ygcbrytslb_sc_sjtbsj");
    }
    if (wages_) RecordSync("zgjfgz_sc_sjtbsj");
    const bool result = HasCount(Of("0228").data) || localRegistrations_ || HasCount(Of("0230").data) ||
                        localWages_ || HasCount(Of("0276").data);
    hint_.Hide();
    return result;
  }

  rtl::ComPtr<host::IEmployeeService> employees_ = common::GetIEmployeeService();
  bool registrations_;
  bool wages_;
  std::string waitText_;
  bool saved_ = false;
  bool localRegistrations_ = false;
  bool localWages_ = false;
  std::array<Task, 3> tasks_;
  // Hidden before each question and message, and at the latest with the refresher.
  common::TWaitHint hint_{common::TWaitHint::NotShownYet{}};
};

// The caller's flag, else the switch "ZGCBDJXX_FORCE_UPDATE" (default "Y").
bool Forced(bool flag) { return flag || rtl::SameText(SystemConfigValue("ZGCBDJXX_FORCE_UPDATE", "Y"), "Y"); }

using RefreshDialog = std::unique_ptr<TFrmUpdateYgcbxx, vcl::Freer>;

// The form is handed back still alive, so the caller can read Result and Saved before it is freed.
// An empty waitText keeps the form's default text.
RefreshDialog ShowRefresh(bool registrations, bool wages, bool forced, const std::string& waitText) {
  RefreshDialog dialog(vcl::Create<TFrmUpdateYgcbxx>(nullptr));
  dialog->SetKinds(registrations, wages, forced);
  if (!waitText.empty()) dialog->SetWaitText(waitText);
  dialog->ShowModal();
  return dialog;
}

}  // namespace

TFrmUpdateYgcbxx::TFrmUpdateYgcbxx(vcl::TComponent* owner) : vcl::TForm(owner) {
  forms::BindFrmUpdateYgcbxx(*this);
}

const vcl::TComponentClass& TFrmUpdateYgcbxx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TFrmUpdateYgcbxx>("TFrmUpdateYgcbxx", &vcl::TForm::StaticClass());
  return cls;
}

void TFrmUpdateYgcbxx::SetKinds(bool registrations, bool wages, bool forced) {
  FRegistrations = registrations;
  FWages = wages;
  FForced = forced;
}

void TFrmUpdateYgcbxx::FormShow(vcl::TObject*) { tmr1->SetEnabled(true); }

void TFrmUpdateYgcbxx::tmr1Timer(vcl::TObject*) {
  // Switched off first, because a refresh can outlast the timer's interval and another tick could
  // start a second one.
  tmr1->SetEnabled(false);
  try {
    // Without force the form closes at once and Result stays false.
    if (FForced) Refresh();
  } catch (...) {
    // Closes the form on an error too. With the timer already off, nothing else here would end the
    // modal call.
    SetModalResult(vcl::mrOk);
    throw;
  }
  SetModalResult(vcl::mrOk);
}

void TFrmUpdateYgcbxx::Refresh() {
  Refresher refresher(FRegistrations, FWages, FWaitText);
  FResult = refresher.Run();
  FSaved = refresher.Saved();
}

bool ShowUpdateYgcbxxIfNeeded(bool registrations, bool wages, bool forced) {
  if (!registrations && !wages) return false;
  return ShowRefresh(registrations, wages, Forced(forced), "")->Result();
}

bool ShowUpdateYgcbxx(YgcbxxKind kind, bool forced, const std::string& caption) {
  // Unlike ShowUpdateYgcbxxIfNeeded, the unforced case shows no form and answers from the local
  // data.
  if (!Forced(forced)) return common::GetIEmployeeService()->HasLocalYgcbdjxx();
  // Saved is asked rather than Result, so a refresh that found no employees still counts as done.
  if (!ShowRefresh(true, false, true, caption)->Saved()) return false;
  if (kind == YgcbxxKind::Contribution) RecordSync("ygcbxx_qzn_gxsj");
  return true;
}

}  // namespace velquor
