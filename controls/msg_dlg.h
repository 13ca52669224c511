#pragma once
// Tfrm_MsgDlg: the kit's modal message box. A small number, the box kind, picks its icon, title and one to
// three buttons; a tick box can stand under the buttons and a detail pane between message and buttons.
// Views do not create it: they call MsgDlgBox / MsgDlgBoxTitled (msg_dlg_box.h), which create the class
// that MsgDlgClass holds, so a richer variant registered elsewhere replaces the plain box everywhere.
// It is a TfrmBaseEx (title bar, close button, shadow); its layout frm_MsgDlg.lay inherits frmBaseEx.lay.

#include <cstdint>
#include <string>

#include "controls/base_form_ex.h"
#include "forms/frm_MsgDlg_members.h"

namespace controls {

class Tfrm_MsgDlg : public TfrmBaseEx, public forms::frm_MsgDlgMembers {
public:
  explicit Tfrm_MsgDlg(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // The constructor the box routines call through MsgDlgClass: the form, its title panel on top, 44
  // high. A variant gives its own, which creates the variant and then calls PlaceTitle.
  static Tfrm_MsgDlg* CreateMsgDlg(vcl::TComponent* owner);
  void PlaceTitle();

  virtual void LayoutMessage();
  virtual void AdjustHeight();
  virtual std::string GetShowDetailCaption() const { return "显示详细信息"; }
  virtual std::string GetHideDetailCaption() const { return "隐藏详细信息"; }
  virtual std::string GetDetailText() const { return {}; }
  virtual void SetDetailText(const std::string&) {}
  virtual int GetMinMsgHeight() const { return 80; }
  virtual int GetMinWidth() const { return 300; }
  virtual int GetMaxWidth() const { return 500; }
  virtual int GetDetailHeight() const { return 150; }
  virtual void ApplyKind();

  // A caption that is blank once trimmed hides the tick-box row.
  void SetCheckCaption(const std::string& caption);
  bool GetChecked() const;
  void SetChecked(bool value);

  uint8_t Kind() const { return FKind; }
  void SetKind(uint8_t kind) { FKind = kind; }
  int Result() const { return FResult; }
  bool ShowDetail() const { return FShowDetail; }
  void SetShowDetail(bool value) { FShowDetail = value; }

  void btnLeftClick(vcl::TObject* sender);
  void btnCenterClick(vcl::TObject* sender);
  void btnRightClick(vcl::TObject* sender);
  void btnDetailClick(vcl::TObject* sender);
  void FormKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);

protected:
  void FormCreate(vcl::TObject* sender) override;
  void CreateParams(vcl::TCreateParams& params) override;

  uint8_t FKind = 0;
  int FResult = 0;
  bool FShowDetail = false;

private:
  void CloseWith(int result);
  void ShowButtons(int count);
  void PlaceDetailButton();
};

}  // namespace controls
