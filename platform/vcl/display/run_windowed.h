#pragma once
// The entry point for a program that shows its forms in windows: connects to the X display, runs the
// application's message loop (Application->Run: the main form shown, until the application terminates)
// and closes the display after it.
//
// A host that drives its own loop (a script of steps, modal dialogs answered by a person) keeps an
// X11Display alive on its UI thread instead, from before the first form shows until the end
// (x11_display.h): every loop that handles messages drives it, so nothing else changes. The display's
// short timer runs on rtl::CurrentClock(), so a person's session belongs on the real clock, not a
// virtual one.

#include <string>

namespace vcl::display {

// An empty name is the one $DISPLAY gives; rtl::Exception when the display cannot be opened.
void RunWindowed(const std::string& displayName = {});

}  // namespace vcl::display
