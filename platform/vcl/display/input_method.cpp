/*
 * Turns key events into keysyms and UTF-8 text through an X input method, with one input context
 * for each window added. Events go through Filter first, and the key presses it leaves go to
 * LookUp. When no method opens or a context cannot be made, the window has no entry in contexts_:
 * LookUp then works from the keysym alone, and the focus and spot calls do nothing.
 */
#include "vcl/display/input_method.h"

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "rtl/utf8.h"
#include "vcl/display/xlib.h"

namespace vcl::display {

namespace {

constexpr unsigned long kUnicodeKeysymBase = 0x01000000;
constexpr unsigned long kLatin1Last = 0xFF;

// Locale names come in both spellings and any case, such as C.UTF-8 and en_US.utf8. A null name
// counts as not UTF-8.
bool IsUtf8Locale(const char* name) {
  std::string lower = name ? name : "";
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// Xlib takes the character set of its input methods from LC_CTYPE when one is opened: a UTF-8 one for
// the time of opening, whatever the program's locale is, so that lookups give UTF-8 without conversion.
class Utf8CtypeScope {
public:
  Utf8CtypeScope() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied, because a later setlocale call may overwrite the string it returned.
    saved_ = current ? current : "C";
    if (IsUtf8Locale(saved_.c_str())) return;
    for (const char* name : {"C.UTF-8", "en_US.UTF-8", ""}) {
      const char* set = std::setlocale(LC_CTYPE, name);
      // The C library may accept a locale that Xlib cannot work with, so both are asked.
      if (set && IsUtf8Locale(set) && XSupportsLocale()) return;
    }
  }
  ~Utf8CtypeScope() { std::setlocale(LC_CTYPE, saved_.c_str()); }
  Utf8CtypeScope(const Utf8CtypeScope&) = delete;
  Utf8CtypeScope& operator=(const Utf8CtypeScope&) = delete;

private:
  std::string saved_;
};

// The method XMODIFIERS names, else Xlib's built-in one.
XIM OpenMethod(Display* display) {
  Utf8CtypeScope utf8;
  // The empty string makes Xlib read XMODIFIERS. Modifiers count when a method is opened, so they
  // are set before each XOpenIM.
  XSetLocaleModifiers("");
  if (XIM im = XOpenIM(display, nullptr, nullptr, nullptr)) return im;
  XSetLocaleModifiers("@im=none");
  return XOpenIM(display, nullptr, nullptr, nullptr);
}

// The character of a Latin-1 or Unicode keysym, for lookups without an input context.
std::string KeysymText(KeySym keysym) {
  std::string text;
  // Latin-1 keysyms equal their code points: 0xE9 gives U+00E9. Unicode ones carry theirs in the
  // low 24 bits: 0x010020AC gives U+20AC. Others, such as XK_Return (0xFF0D), give empty text.
  if (keysym >= XK_space && keysym <= kLatin1Last && keysym != XK_Delete) {
    rtl::AppendUtf8(text, static_cast<char32_t>(keysym));
  } else if ((keysym & 0xFF000000) == kUnicodeKeysymBase) {
    rtl::AppendUtf8(text, static_cast<char32_t>(keysym & 0x00FFFFFF));
  }
  return text;
}

}  // namespace

InputMethod::InputMethod(Display* display) : display_(display), im_(OpenMethod(display)) {}

InputMethod::~InputMethod() {
  // The contexts belong to the method, so they go before it is closed.
  for (const auto& [window, context] : contexts_) XDestroyIC(context);
  if (im_) XCloseIM(im_);
}

// Returns the event mask the method needs selected on the window, or 0 when there is no method or
// context.
long InputMethod::AddWindow(XId window) {
  if (!im_) return 0;
  // With these styles the client draws neither the text being composed nor the status; that is
  // left to the method.
  XIC context = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window,
                          XNFocusWindow, window, nullptr);
  if (!context) return 0;
  contexts_[window] = context;
  long events = 0;
  XGetICValues(context, XNFilterEvents, &events, nullptr);
  return events;
}

void InputMethod::RemoveWindow(XId window) {
  auto found = contexts_.find(window);
  if (found == contexts_.end()) return;
  XDestroyIC(found->second);
  contexts_.erase(found);
}

void InputMethod::SetFocus(XId window, bool focused) {
  auto found = contexts_.find(window);
  if (found == contexts_.end()) return;
  if (focused) {
    XSetICFocus(found->second);
  } else {
    XUnsetICFocus(found->second);
  }
}

// True means the method has taken the event, and the caller must not handle it further.
bool InputMethod::Filter(XEvent& event) { return XFilterEvent(&event, None) == True; }

KeyLookup InputMethod::LookUp(XEvent& keyPress) {
  KeyLookup lookup;
  KeySym keysym = NoSymbol;
  auto found = contexts_.find(keyPress.xkey.window);
  if (found == contexts_.end()) {
    char latin1[32];
    // The Latin-1 bytes are dropped; only the keysym is used, so that the text comes out as UTF-8.
    XLookupString(&keyPress.xkey, latin1, sizeof latin1, &keysym, nullptr);
    lookup.keysym = keysym;
    lookup.text = KeysymText(keysym);
    return lookup;
  }
  std::vector<char> buffer(64);
  Status status = 0;
  int length = Xutf8LookupString(found->second, &keyPress.xkey, buffer.data(), static_cast<int>(buffer.size()),
                                 &keysym, &status);
  // On overflow length is the size needed: a committed text of 100 bytes does not fit in 64, so
  // the second call gets 101.
  if (status == XBufferOverflow) {
    buffer.resize(static_cast<size_t>(length) + 1);
    length = Xutf8LookupString(found->second, &keyPress.xkey, buffer.data(), static_cast<int>(buffer.size()),
                               &keysym, &status);
  }
  // The status tells which results are valid. Text committed by the method can come without a
  // keysym (XLookupChars), and then keysym holds nothing to pass on.
  if (status == XLookupChars || status == XLookupBoth) lookup.text.assign(buffer.data(), static_cast<size_t>(length));
  if (status == XLookupKeySym || status == XLookupBoth) lookup.keysym = keysym;
  return lookup;
}

void InputMethod::SetSpot(XId window, TPoint spot) {
  auto found = contexts_.find(window);
  if (found == contexts_.end()) return;
  XPoint location{static_cast<short>(spot.X), static_cast<short>(spot.Y)};
  // The list holds the address of location, not a copy, so location must live until XSetICValues
  // returns.
  XVaNestedList attributes = XVaCreateNestedList(0, XNSpotLocation, &location, nullptr);
  XSetICValues(found->second, XNPreeditAttributes, attributes, nullptr);
  XFree(attributes);
}

std::optional<TPoint> InputMethod::SpotOf(XId window) const {
  auto found = contexts_.find(window);
  if (found == contexts_.end()) return std::nullopt;
  // When reading, Xlib allocates the point and stores its address here, so it is freed apart from
  // the list.
  XPoint* location = nullptr;
  XVaNestedList attributes = XVaCreateNestedList(0, XNSpotLocation, &location, nullptr);
  // XGetICValues returns null on success, else the name of the first value it could not get.
  const char* failed = XGetICValues(found->second, XNPreeditAttributes, attributes, nullptr);
  XFree(attributes);
  if (failed != nullptr || location == nullptr) return std::nullopt;
  TPoint spot{location->x, location->y};
  XFree(location);
  return spot;
}

}  // namespace vcl::display
