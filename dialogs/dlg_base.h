#pragma once
// Tfrm_DlgBase: the plain borderless dialog frame, with its own title bar (title, maximise, restore and
// close buttons) and a bottom button bar. The title bar drags the dialog; a double click maximises it to
// the screen less the task bar, or restores it.

#include <string>

#include "forms/frm_DlgBase_members.h"
#include "vcl/controls/form.h"
#include "vcl/controls/label.h"
#include "vcl/layout/layout_bindings.h"

namespace dialogs {

class Tfrm_DlgBase : public vcl::TForm, public vcl::TLayoutBindings, public forms::frm_DlgBaseMembers {
public:
  explicit Tfrm_DlgBase(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // A picture file for the title bar; none in the base.
  virtual void GetTitleImageFile(std::string& fileName);
  // The whole screen but the task bar ("Shell_TrayWnd"; none counts as 0 high), from 0,0.
  virtual void FillWorkArea();

  // Handlers are registered here once; descendants override them.
  virtual void FormCreate(vcl::TObject* sender);
  virtual void FormShow(vcl::TObject*) {}
  virtual void FormDestroy(vcl::TObject*) {}
  void pnl_TitileMouseDown(vcl::TObject* sender, vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
  virtual void pnl_TitileDblClick(vcl::TObject* sender);
  void btn_CloseClick(vcl::TObject* sender);

protected:
  // Maximised to the work area, or back to normal; the buttons follow the state.
  void ToggleMaximised();
};

}  // namespace dialogs
