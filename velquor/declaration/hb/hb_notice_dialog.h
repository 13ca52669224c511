#pragma once
// TFrmHBsbDjs ("温馨提示"): the HB declaration's notice, shown once when a view opens inside the notice's
// date range. Its only button, 已阅读并知晓, can be pressed once a five-second count-down has run out; the
// window cannot be closed otherwise.

#include <string>

#include "dialogs/customed_dlg.h"
#include "forms/FrmHBsbDjs_members.h"

namespace velquor {

class TFrmHBsbDjs : public dialogs::Tfrm_CustomedDlg, public forms::FrmHBsbDjsMembers {
public:
  explicit TFrmHBsbDjs(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormShow(vcl::TObject* sender) override;
  void tmrCountDownTimer(vcl::TObject* sender);
  void btnOkClick(vcl::TObject* sender);
  void pnl_BottomResize(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  int counter_ = 0;
};

// Whether today ("yyyy-mm-dd") lies in the range: characters 1-10 its start, 12-21 its end, compared as
// texts (a shorter range gives a shorter end).
bool HbNoticeDue(const std::string& range, const std::string& today);
// The notice with every "\n" written as two characters turned into a line break.
std::string HbNoticeText(const std::string& content);
// The notice of the system configuration ("HBSB_HINT_TIME_RANGE", "HBSB_HINT_CONTENT"), shown modally
// when both are set and today lies in the range.
void ShowHbNoticeWhenDue();

}  // namespace velquor
