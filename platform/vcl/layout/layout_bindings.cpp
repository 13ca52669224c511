/*
 * Keeps the two lookup tables that connect the names in a layout to a form's fields and event
 * methods. The form's constructor fills them through the header's templates, which wrap each field
 * or method in an assign function, and a lookup returns null for an unknown name.
 */
#include "vcl/layout/layout_bindings.h"

#include <iterator>

#include "rtl/ascii_name.h"

namespace vcl {

std::string_view EventTypeName(const TEventSlot& slot) {
  // In the order of the slot's alternatives.
  static constexpr std::string_view kNames[] = {"no event",        "TNotifyEvent",    "TMouseEvent",
                                                "TMouseMoveEvent", "TMouseWheelEvent", "TKeyEvent",
                                                "TKeyPressEvent",  "TCanResizeEvent", "TCloseEvent",
                                                "TCloseQueryEvent", "TDrawItemEvent", "TMeasureItemEvent",
                                                "TContextPopupEvent", "TDragDropEvent", "TDragOverEvent",
                                                "TStartDragEvent", "TDockDropEvent",
                                                "TDockOverEvent", "TStartDockEvent", "TUnDockEvent",
                                                "TGetSiteInfoEvent", "TConstrainedResizeEvent"};
  // RegisterHandler calls this with a null event pointer, which is enough because the index alone
  // selects the name. The fallback covers an alternative that has no entry in the list.
  return slot.index() < std::size(kNames) ? kNames[slot.index()] : "an event type";
}

TLayoutBindings::~TLayoutBindings() = default;

void TLayoutBindings::AddMember(Member member) {
  std::string key = rtl::AsciiNameKey(member.name);
  // Tested first because emplace would silently keep the old entry. Keys ignore ASCII case, so
  // btnOK and BTNOK clash.
  if (members_.count(key)) throw EComponentError("Member " + member.name + " is bound twice");
  members_.emplace(std::move(key), std::move(member));
}

void TLayoutBindings::AddHandler(std::string name, Handler handler) {
  std::string key = rtl::AsciiNameKey(name);
  if (handlers_.count(key)) throw EComponentError("Handler " + name + " is registered twice");
  handlers_.emplace(std::move(key), std::move(handler));
}

// The pointer leads into the map, whose nodes stay in place when more names are added.
const TLayoutBindings::Member* TLayoutBindings::FindMember(std::string_view name) const {
  auto it = members_.find(rtl::AsciiNameKey(name));
  return it == members_.end() ? nullptr : &it->second;
}

const TLayoutBindings::Handler* TLayoutBindings::FindHandler(std::string_view name) const {
  auto it = handlers_.find(rtl::AsciiNameKey(name));
  return it == handlers_.end() ? nullptr : &it->second;
}

void TLayoutBindings::ThrowNotOwnMethod(const std::string& name) {
  throw EComponentError("Handler " + name + " is a method of another class than the form's");
}

}  // namespace vcl
