#pragma once
// The event types of components and controls, and the slot through which a layout binds a handler to an
// event by the event's name ("OnClick").

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <variant>

#include "vcl/kernel/enum_set.h"
#include "vcl/graphics/geometry.h"
#include "vcl/controls/owner_draw.h"

namespace vcl {

class TObject;
class TControl;
class TWinControl;
struct TDragDockObject;

enum TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };
enum TShiftStateItem : uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = EnumSet<TShiftStateItem>;

// How a form goes when closed: stays, hides, is freed later, or is minimised.
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

using TNotifyEvent = std::function<void(TObject* sender)>;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;
// wheelDelta is a multiple of 120, positive away from the user; setting handled stops the default.
using TMouseWheelEvent =
    std::function<void(TObject* sender, TShiftState shift, int wheelDelta, int x, int y, bool& handled)>;
// Setting key to 0 drops the key.
using TKeyEvent = std::function<void(TObject* sender, uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char32_t& key)>;
using TCanResizeEvent = std::function<void(TObject* sender, int& newWidth, int& newHeight, bool& resize)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TObject* sender, bool& canClose)>;
// mousePos in the control's client coordinates, (-1, -1) when the menu was asked for by key; setting
// handled keeps the popup menu closed.
using TContextPopupEvent = std::function<void(TObject* sender, TPoint mousePos, bool& handled)>;

// Dragging and docking: published by containers that layouts wire up.
enum TDragState : uint8_t { dsDragEnter, dsDragLeave, dsDragMove };
using TDragDropEvent = std::function<void(TObject* sender, TObject* source, int x, int y)>;
using TDragOverEvent =
    std::function<void(TObject* sender, TObject* source, int x, int y, TDragState state, bool& accept)>;
// target: where the control was dropped; the same shape as a drop.
using TEndDragEvent = TDragDropEvent;
using TStartDragEvent = std::function<void(TObject* sender, TObject*& dragObject)>;
using TDockDropEvent = std::function<void(TObject* sender, TDragDockObject& source, int x, int y)>;
using TDockOverEvent =
    std::function<void(TObject* sender, TDragDockObject& source, int x, int y, TDragState state, bool& accept)>;
using TStartDockEvent = std::function<void(TObject* sender, TDragDockObject*& dragObject)>;
using TUnDockEvent = std::function<void(TObject* sender, TControl* client, TWinControl* newTarget, bool& allow)>;
using TGetSiteInfoEvent = std::function<void(TObject* sender, TControl* dockClient, TRect& influenceRect,
                                             TPoint mousePos, bool& canDock)>;
using TConstrainedResizeEvent =
    std::function<void(TObject* sender, int& minWidth, int& minHeight, int& maxWidth, int& maxHeight)>;

// An event of a component, found by name; the handler's type must match the slot's.
using TEventSlot = std::variant<std::monostate, TNotifyEvent*, TMouseEvent*, TMouseMoveEvent*, TMouseWheelEvent*,
                                TKeyEvent*, TKeyPressEvent*, TCanResizeEvent*, TCloseEvent*, TCloseQueryEvent*,
                                TDrawItemEvent*, TMeasureItemEvent*, TContextPopupEvent*, TDragDropEvent*,
                                TDragOverEvent*, TStartDragEvent*, TDockDropEvent*,
                                TDockOverEvent*, TStartDockEvent*, TUnDockEvent*, TGetSiteInfoEvent*,
                                TConstrainedResizeEvent*>;

struct NamedEventSlot {
  std::string_view name;
  TEventSlot slot;
};

// The slot named name (ASCII case ignored) among slots; monostate when none.
TEventSlot FindEventSlot(std::string_view name, std::initializer_list<NamedEventSlot> slots);

}  // namespace vcl
