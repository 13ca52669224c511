#pragma once
// TFrmDjs: the count-down question ("提示"). Its text counts the seconds down once a second; at zero it
// answers OK by itself. "确定" answers OK, "取消" and the close button Cancel.

#include <memory>
#include <string>

#include "controls/count_down_text.h"
#include "dialogs/customed_dlg.h"
#include "forms/FrmDjs_members.h"
#include "vcl/controls/image.h"
#include "vcl/controls/rich_edit.h"
#include "vcl/kernel/timer.h"

namespace dialogs {

class TFrmDjs : public Tfrm_CustomedDlg, public forms::FrmDjsMembers {
public:
  explicit TFrmDjs(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The format holds "%d" where the seconds left stand.
  void StartCountDown(const std::string& format, int seconds);

  void FormCreate(vcl::TObject* sender) override;
  void tmrCountDownTimer(vcl::TObject* sender);
  void btnYesClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

private:
  std::unique_ptr<controls::CountDownText> countDown_;
};

// Shows the question modally; true when it closed with OK (button or count-down). An empty title keeps
// "提示". With no seconds left at the start it answers OK at once, as the kit's count-down does.
bool ShowCountDownDialog(const std::string& format, int seconds, const std::string& title);

}  // namespace dialogs
