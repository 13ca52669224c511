#pragma once
// TIntelligentSearchPopBase: the borderless pop-up form of the search edits. It lies over its control
// with a wide-text edit where the box was and an owner-drawn list of matches below it. The descendant
// of each search edit finds the matches; this base lays out, paints, fills the list, takes the keys and
// the mouse, chooses, shows the error balloon and closes when it loses activation.

#include <cstdint>
#include <memory>
#include <string>

#include "controls/arrow_direction.h"
#include "controls/nuv_edit.h"
#include "controls/popup_placement.h"
#include "controls/wide_string_list.h"
#include "vcl/controls/form.h"
#include "vcl/controls/list_box.h"

namespace controls {

class TControlMsgHint;
class TIntelligentSearchBox;
class TQuilonEditW;

class TIntelligentSearchPopBase : public vcl::TForm {
public:
  static constexpr win::UINT kShowBalloonMessage = 33025;
  static constexpr int kListItemHeight = 17;
  static constexpr vcl::TColor kRowText = 0x333333;
  static constexpr vcl::TColor kSelectedRow = 0xFFE8CC;

  ~TIntelligentSearchPopBase() override;

  TQuilonEditW& Edit() const { return *edit_; }
  vcl::TListBox& List() const { return *list_; }
  THintType HintType() const { return hintType_; }
  void SetHintType(THintType type);
  const std::string& HintText() const { return hintText_; }
  void SetHintText(const std::string& text);
  TArrowDirection FixHint() const { return fixHint_; }
  void SetFixHint(TArrowDirection direction) { fixHint_ = direction; }
  // The error balloon while one is made, else null.
  TControlMsgHint* Balloon() const { return balloon_; }

  // Places the pop-up over the box and shows it: the box's font and text, the focus in the edit, the
  // matches listed, then the balloon through a posted message.
  void ShowOver(TIntelligentSearchBox& box);
  // Chooses the selected row for the current control: its text into the box, OnCompleteSelect, close.
  void Choose();
  // Hides the pop-up and releases its balloon.
  void ClosePopup();
  // Closes the pop-up, the box keeping the edit's text, nothing chosen (Esc).
  void Dismiss();

  void WndProc(vcl::TMessage& message) override;

protected:
  explicit TIntelligentSearchPopBase(vcl::TComponent* owner);
  // The control whose pop-up is open (each search edit's unit keeps one).
  virtual TIntelligentSearchBox* CurrentControl() const = 0;
  // The matches for the edit's text now, listed again.
  virtual void Refresh() = 0;
  // The matches the rows show, in row order.
  virtual const TStringListW* Matches() const = 0;
  // After filling: rows is the number of rows listed.
  virtual void ListFilled(int /*rows*/) {}
  virtual void MouseOverList() {}

  // The first ShowMaxCount matches into the list; the pop-up widens to the widest text + 20 when the
  // control is narrower.
  void FillList();
  // Changes the edit's text without its change handling.
  void SetEditTextQuietly(const std::string& text);
  bool ChangesSuppressed() const { return suppressChange_; }
  void LayOut();
  void Paint() override;
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

private:
  void WireEdit();
  void WireList();
  void EditKeyDown(uint16_t& key);
  void ListKeyDown(uint16_t& key);
  void SelectRow(int row);
  void DrawRow(int index, const vcl::TRect& rect, bool selected);
  void ShowBalloon();
  void ReleaseBalloon();

  TQuilonEditW* edit_;
  vcl::TListBox* list_;
  TControlMsgHint* balloon_ = nullptr;  // owned as a component
  bool balloonStale_ = true;
  bool suppressChange_ = false;
  THintType hintType_ = htErr;
  std::string hintText_;
  TArrowDirection fixHint_ = adDefault;
};

}  // namespace controls
