/*
 * Holds the clipboard of the process in one record guarded by a mutex. Being open is separate from
 * that lock: the mutex lasts for one call, while openedBy reserves the clipboard for a thread from
 * OpenClipboard until CloseClipboard. The calls that change or read the data go through
 * WithOpenClipboard, which checks this reservation. The owner, the sequence number and the list of
 * formats can be asked for without opening.
 */
#include "win/clipboard.h"

#include <map>
#include <mutex>

#include "win/last_error.h"
#include "win/message_queue.h"
#include "win/thread_ids.h"

namespace win {

namespace {

struct Clipboard {
  std::mutex mutex;
  DWORD openedBy = 0;  // thread id, 0 while closed
  HWND opener = 0;
  HWND owner = 0;
  std::map<UINT, std::string> data;
  DWORD sequence = 0;

  // Call it with the mutex held, since other threads change openedBy.
  bool OpenedHere() const { return openedBy != 0 && openedBy == GetCurrentThreadId(); }
};

Clipboard& TheClipboard() {
  static Clipboard* clipboard = new Clipboard;  // never destroyed: threads may still exit after statics
  return *clipboard;
}

// The three text formats share one slot.
UINT StorageFormat(UINT format) {
  return format == CF_TEXT || format == CF_OEMTEXT ? CF_UNICODETEXT : format;
}

// Runs action on the locked clipboard when the calling thread has it open; otherwise failure, with
// ERROR_CLIPBOARD_NOT_OPEN.
template <class Result, class Action>
Result WithOpenClipboard(Result failure, Action action) {
  Clipboard& clipboard = TheClipboard();
  // The mutex is not recursive, so an action must not call the public clipboard functions, which
  // lock it again.
  std::lock_guard lock(clipboard.mutex);
  if (!clipboard.OpenedHere()) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return failure;
  }
  return action(clipboard);
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  Clipboard& clipboard = TheClipboard();
  std::lock_guard lock(clipboard.mutex);
  // The thread that already has it open may open it again, which only replaces the opener. Opens
  // are not counted: one CloseClipboard ends them all.
  if (clipboard.openedBy != 0 && !clipboard.OpenedHere()) return FailWithError(ERROR_ACCESS_DENIED);
  clipboard.openedBy = GetCurrentThreadId();
  clipboard.opener = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  return WithOpenClipboard(FALSE, [](Clipboard& clipboard) {
    clipboard.openedBy = 0;
    clipboard.opener = 0;
    return TRUE;
  });
}

BOOL EmptyClipboard() {
  return WithOpenClipboard(FALSE, [](Clipboard& clipboard) {
    clipboard.data.clear();
    // Ownership changes only here, not on opening. After OpenClipboard(0) the emptied clipboard
    // has no owner.
    clipboard.owner = clipboard.opener;
    ++clipboard.sequence;
    return TRUE;
  });
}

BOOL SetClipboardData(UINT format, const std::string& data) {
  return WithOpenClipboard(FALSE, [&](Clipboard& clipboard) {
    if (format == 0) return FailWithError(ERROR_INVALID_PARAMETER);
    // Data set as CF_TEXT (1) is stored under CF_UNICODETEXT (13) and replaces any text set before
    // in another text format.
    clipboard.data[StorageFormat(format)] = data;
    ++clipboard.sequence;
    return TRUE;
  });
}

std::optional<std::string> GetClipboardData(UINT format) {
  return WithOpenClipboard(std::optional<std::string>(), [&](Clipboard& clipboard) -> std::optional<std::string> {
    auto it = clipboard.data.find(StorageFormat(format));
    if (it == clipboard.data.end()) {
      SetLastError(ERROR_NOT_FOUND);
      return std::nullopt;
    }
    return it->second;
  });
}

BOOL IsClipboardFormatAvailable(UINT format) {
  Clipboard& clipboard = TheClipboard();
  std::lock_guard lock(clipboard.mutex);
  return clipboard.data.count(StorageFormat(format)) ? TRUE : FALSE;
}

HWND GetClipboardOwner() {
  Clipboard& clipboard = TheClipboard();
  std::lock_guard lock(clipboard.mutex);
  return clipboard.owner;
}

DWORD GetClipboardSequenceNumber() {
  Clipboard& clipboard = TheClipboard();
  std::lock_guard lock(clipboard.mutex);
  return clipboard.sequence;
}

UINT RegisterClipboardFormat(const std::string& name) { return RegisterWindowMessage(name); }

BOOL SetClipboardText(const std::string& text) {
  if (!OpenClipboard(0)) return FALSE;
  // Emptying and setting each count as a change, so a sequence number of 4 becomes 6.
  BOOL done = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, text);
  // Closes even when a step before failed; otherwise other threads would stay locked out.
  CloseClipboard();
  return done;
}

std::string GetClipboardText() {
  if (!OpenClipboard(0)) return {};
  std::optional<std::string> text = GetClipboardData(CF_UNICODETEXT);
  CloseClipboard();
  return text.value_or(std::string{});
}

}  // namespace win
