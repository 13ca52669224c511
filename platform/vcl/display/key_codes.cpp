/*
 * Turns X keysyms and event state masks into virtual-key codes and shift sets. A keysym is tried
 * against a fixed table first, then the function keys, then printable ASCII through the US
 * keyboard layout, and the first match wins. Neither function keeps anything between calls.
 */
#include "vcl/display/key_codes.h"

#include "vcl/display/xlib.h"
#include "vcl/kernel/typed_keys.h"
#include "vcl/kernel/virtual_keys.h"
#include "win/messages.h"

namespace vcl::display {

namespace {

// Keys the platform's headers have no name for, with the system's numbers.
constexpr uint16_t kVkShift = 0x10;
constexpr uint16_t kVkControl = 0x11;
constexpr uint16_t kVkMenu = 0x12;  // Alt
constexpr uint16_t kVkPause = 0x13;
constexpr int kFunctionKeys = 12;

struct NamedKey {
  KeySym keysym;
  uint16_t key;
};

// Keypad keys share the code of their main counterparts, and left and right modifiers share one
// code, so callers cannot tell them apart. XK_ISO_Left_Tab is what X commonly gives for Shift+Tab.
constexpr NamedKey kNamedKeys[] = {
    {XK_BackSpace, win::VK_BACK},  {XK_Tab, win::VK_TAB},         {XK_ISO_Left_Tab, win::VK_TAB},
    {XK_Return, win::VK_RETURN},   {XK_KP_Enter, win::VK_RETURN}, {XK_Escape, win::VK_ESCAPE},
    {XK_space, win::VK_SPACE},     {XK_KP_Space, win::VK_SPACE},  {XK_Prior, VK_PRIOR},
    {XK_KP_Prior, VK_PRIOR},       {XK_Next, VK_NEXT},            {XK_KP_Next, VK_NEXT},
    {XK_End, VK_END},              {XK_KP_End, VK_END},           {XK_Home, VK_HOME},
    {XK_KP_Home, VK_HOME},         {XK_Left, VK_LEFT},            {XK_KP_Left, VK_LEFT},
    {XK_Up, VK_UP},                {XK_KP_Up, VK_UP},             {XK_Right, VK_RIGHT},
    {XK_KP_Right, VK_RIGHT},       {XK_Down, VK_DOWN},            {XK_KP_Down, VK_DOWN},
    {XK_Insert, VK_INSERT},        {XK_KP_Insert, VK_INSERT},     {XK_Delete, VK_DELETE},
    {XK_KP_Delete, VK_DELETE},     {XK_Menu, VK_APPS},            {XK_Shift_L, kVkShift},
    {XK_Shift_R, kVkShift},        {XK_Control_L, kVkControl},    {XK_Control_R, kVkControl},
    {XK_Alt_L, kVkMenu},           {XK_Alt_R, kVkMenu},           {XK_Pause, kVkPause},
};

}  // namespace

uint16_t VirtualKeyOf(XId keysym) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.keysym == keysym) return named.key;
  }
  // Relies on both ranges being consecutive: F5 is XK_F1 + 4 and gives VK_F1 + 4. F13 lies outside
  // the range and ends as 0.
  if (keysym >= XK_F1 && keysym < XK_F1 + kFunctionKeys) return static_cast<uint16_t>(VK_F1 + (keysym - XK_F1));
  // Printable ASCII keysyms are the characters themselves: the key that types one on a US keyboard.
  if (keysym > XK_space && keysym <= XK_asciitilde) {
    // Just the key of the stroke is returned, so 'a' and 'A' give the same code.
    if (auto stroke = driver::KeyForCharacter(static_cast<char32_t>(keysym))) return stroke->key;
  }
  return 0;
}

// X reports the state as it was before the event: the press of Shift itself comes without ssShift,
// and a button's release still contains that button.
TShiftState ShiftStateOf(unsigned state) {
  TShiftState shift;
  if (state & ShiftMask) shift.Include(ssShift);
  if (state & ControlMask) shift.Include(ssCtrl);
  if (state & Mod1Mask) shift.Include(ssAlt);
  if (state & Button1Mask) shift.Include(ssLeft);
  if (state & Button2Mask) shift.Include(ssMiddle);
  if (state & Button3Mask) shift.Include(ssRight);
  return shift;
}

}  // namespace vcl::display
