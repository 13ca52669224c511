#pragma once
// TMenuItem: an entry of a menu, holding sub-items. A sub-item belongs to its parent item, which frees
// it; a radio item that is checked unchecks the radio items of its parent with the same GroupIndex.
// Click runs only on an enabled item: AutoCheck flips Checked first, then OnClick.

#include <string>
#include <string_view>
#include <vector>

#include "vcl/kernel/component.h"
#include "vcl/kernel/events.h"

namespace vcl {

class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;

  static const TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TMenuItem>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }
  TEventSlot FindEvent(std::string_view name) override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  // A caption of "-" makes a separator line.
  bool IsLine() const { return caption_ == "-"; }
  bool Visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  bool AutoCheck() const { return autoCheck_; }
  void SetAutoCheck(bool value) { autoCheck_ = value; }
  bool RadioItem() const { return radioItem_; }
  void SetRadioItem(bool value) { radioItem_ = value; }
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int value) { groupIndex_ = value; }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }

  // Sub-items
  TMenuItem* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const;  // rtl::EOutOfRange outside 0..Count-1
  int IndexOf(const TMenuItem* item) const;
  // item leaves any other parent first; EInvalidOperation for an item that would contain itself.
  void Add(TMenuItem* item) { Insert(Count(), item); }
  void Insert(int index, TMenuItem* item);
  // Takes item out without freeing it.
  void Remove(TMenuItem* item);
  void Delete(int index) { Remove(Items(index)); }
  // Frees every sub-item.
  void Clear();
  // The sub-item whose caption is caption, both taken without accelerator marks and ASCII case
  // ignored; null when none.
  TMenuItem* Find(std::string_view caption) const;
  // Joins parent when it is a popup menu (its items) or a menu item, as a layout nests the item in it.
  void SetParentComponent(TComponent* parent) override;

  virtual void Click();
  TNotifyEvent OnClick;

private:
  void UncheckRadioSiblings();

  std::string caption_;
  bool visible_ = true;
  bool enabled_ = true;
  bool checked_ = false;
  bool autoCheck_ = false;
  bool radioItem_ = false;
  int groupIndex_ = 0;
  std::string hint_;
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
};

// The caption without accelerator marks: "&&" stands for "&".
std::string StripHotkey(std::string_view caption);

}  // namespace vcl
