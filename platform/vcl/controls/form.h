#pragma once
// Forms: top-level windows (or windows embedded in a foreign one through ParentWindow) with a border
// style, a position rule, a window state, modal showing and the close protocol (OnCloseQuery, then
// OnClose with a close action). A form's layout is applied after construction by the layout loader that
// the layout binding registers; then OnCreate fires. TFrame is a container with a layout of its own.

#include <functional>
#include <string>

#include "vcl/graphics/paint_target.h"
#include "vcl/controls/win_control.h"

namespace vcl {

enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = EnumSet<TBorderIcon>;
enum TFormStyle : uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition : uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter,
};
enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;
constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;
constexpr TModalResult mrClose = 11;

// Applies the layout stored for root's class to root (set by the layout binding; none by default).
using TLayoutLoader = void (*)(TComponent& root);
void SetLayoutLoader(TLayoutLoader loader);
TLayoutLoader GetLayoutLoader();

class TCustomForm;
// Called when a form has been shown modally and its message loop is about to run: tests answer dialogs
// here (set ModalResult, click a button, post a message). An empty hook removes it.
using TModalHook = std::function<void(TCustomForm& form)>;
void SetModalHook(TModalHook hook);

class TCustomForm : public TWinControl, public TPaintTarget {
public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TCustomForm>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  void AfterConstruction() override;
  void BeforeDestruction() override;

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons) { borderIcons_ = icons; }
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle style);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState state);
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool value) { alphaBlend_ = value; }
  int AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(int value) { alphaBlendValue_ = value; }
  bool Active() const;
  bool Modal() const { return modal_; }
  // OnShow is running: the form is visible, but its window comes on the screen once OnShow has arranged
  // it (its size, its page, its lists), as on the system.
  bool ShowHandlerRunning() const { return showHandlerRunning_; }

  // The focused control of the form.
  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* control) { FocusControl(control); }
  // EInvalidOperation when control cannot take the focus. On a hidden form the control is remembered
  // and entered when the form shows.
  void FocusControl(TWinControl* control);
  // Exit events up from the old control to the common parent, then enter events down to the new one.
  void SetFocusedControl(TWinControl* control);
  // control (or its child) leaves: the form forgets the focus without events.
  void DefocusControl(TWinControl* control);

  void Show();
  void Hide() { SetVisible(false); }
  void SetVisible(bool visible) override;
  void Close();
  virtual bool CloseQuery();
  // Shows the form, disables the other forms and runs messages until ModalResult is set (or the
  // application terminates: mrCancel); then hides it and returns ModalResult.
  virtual TModalResult ShowModal();
  // Frees the form once the messages queued before now have been handled.
  void Release();

  // Activation as the screen tracks it.
  virtual void Activate();
  virtual void Deactivate();

  void WndProc(TMessage& message) override;
  void PaintControl(TCanvas& canvas) override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

  // Stored as layout files give them; they change nothing here.
  bool Scaled = true;
  int PixelsPerInch = 96;
  int TextHeight = 12;
  bool OldCreateOrder = false;

protected:
  virtual void LoadLayout();
  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);
  virtual void Paint();
  void CreateParams(TCreateParams& params) override;

private:
  void ApplyPosition();
  void CloseModal();
  void EnterActiveControl();
  void HandleDialogKey(TMessage& message);
  void ShowingChanged();

  TFormBorderStyle borderStyle_ = bsSizeable;
  TBorderIcons borderIcons_{biSystemMenu, biMinimize, biMaximize};
  TFormStyle formStyle_ = fsNormal;
  TPosition position_ = poDefaultPosOnly;
  TWindowState windowState_ = wsNormal;
  TRect restoreBounds_{};
  bool keyPreview_ = false;
  TModalResult modalResult_ = mrNone;
  bool alphaBlend_ = false;
  int alphaBlendValue_ = 255;
  bool modal_ = false;
  bool showHandlerRunning_ = false;
  bool created_ = false;
  bool destroyed_ = false;
  TWinControl* activeControl_ = nullptr;
  bool entered_ = false;
};

class TForm : public TCustomForm {
public:
  using TCustomForm::TCustomForm;
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
};

class TFrame : public TWinControl {
public:
  explicit TFrame(TComponent* owner);
  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  void AfterConstruction() override;
};

}  // namespace vcl
