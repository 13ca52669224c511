/*
 * Remembers the last input tick and pointer position that the UI reports and hands them to
 * callers, with one mutex guarding both.
 */
#include "win/input_info.h"

#include <mutex>
#include <optional>

#include "rtl/clock.h"
#include "win/last_error.h"

namespace win {

namespace {

std::mutex inputMutex;
std::optional<DWORD> lastInputTick;
POINT cursorPos;

}  // namespace

BOOL GetLastInputInfo(LASTINPUTINFO* info) {
  // The size must match exactly, so a caller that fills the record by hand has to set cbSize
  // first.
  if (!info || info->cbSize != sizeof(LASTINPUTINFO)) return FailWithError(ERROR_INVALID_PARAMETER);
  DWORD now = rtl::GetTickCount();
  std::lock_guard lock(inputMutex);
  // Without input so far, idle time counts from this first question; later calls return the same
  // tick until NoteUserInput moves it.
  if (!lastInputTick) lastInputTick = now;
  info->dwTime = *lastInputTick;
  return TRUE;
}

void NoteUserInput() {
  DWORD now = rtl::GetTickCount();
  std::lock_guard lock(inputMutex);
  lastInputTick = now;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FailWithError(ERROR_INVALID_PARAMETER);
  std::lock_guard lock(inputMutex);
  *point = cursorPos;
  return TRUE;
}

void NoteCursorPos(POINT point) {
  std::lock_guard lock(inputMutex);
  cursorPos = point;
}

}  // namespace win
