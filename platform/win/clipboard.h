#pragma once
// An in-process clipboard. Text is UTF-8 in every text format: CF_TEXT, CF_OEMTEXT and CF_UNICODETEXT are
// one text, so setting one makes all three available. Other formats hold bytes as given.

#include <optional>
#include <string>

#include "win/types.h"

namespace win {

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_HDROP = 15;
constexpr UINT CF_LOCALE = 16;

// One thread at a time holds the clipboard open: FALSE with ERROR_ACCESS_DENIED while another does.
BOOL OpenClipboard(HWND owner);
// The calls below need the clipboard open by the calling thread: else FALSE / empty and
// ERROR_CLIPBOARD_NOT_OPEN.
BOOL CloseClipboard();
BOOL EmptyClipboard();  // the opening window becomes the owner
BOOL SetClipboardData(UINT format, const std::string& data);
// The data of the format; nullopt with ERROR_NOT_FOUND when the clipboard has none.
std::optional<std::string> GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);  // needs no open clipboard
HWND GetClipboardOwner();
// Changes whenever the content changes (emptied or set), so that a watcher can tell it changed.
DWORD GetClipboardSequenceNumber();
// The same number for the same name as RegisterWindowMessage gives.
UINT RegisterClipboardFormat(const std::string& name);

// Open, empty, set the text and close in one call; FALSE when another thread holds the clipboard open.
BOOL SetClipboardText(const std::string& text);
// The clipboard's text, or "" when it holds none or another thread holds it open.
std::string GetClipboardText();

}  // namespace win
