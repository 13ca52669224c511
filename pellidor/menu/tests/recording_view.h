#pragma once
// Test support: a window that stands for a business view of the view centre. It records the messages of
// the view protocol it receives and answers the close query as the test sets.

#include <string>
#include <vector>

#include "host/view_protocol.h"
#include "pellidor/menu/dkdj_warped_custom_dialog.h"
#include "win/message_queue.h"
#include "win/window.h"
#include "win/window_class.h"

namespace pellidor::testing {

struct ViewMessage {
  win::UINT message;
  win::WPARAM wParam;
  win::LPARAM lParam;
  host::ViewSize size{};  // of the embedding request
};

class RecordingView {
public:
  RecordingView() {
    win::WNDCLASS wc;
    wc.lpfnWndProc = &RecordingView::Proc;
    wc.lpszClassName = "PellidorRecordingView";
    win::RegisterClass(wc);
    handle = win::CreateWindow("PellidorRecordingView", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr);
    Views().push_back(this);
  }
  ~RecordingView() {
    std::erase(Views(), this);
    if (win::IsWindow(handle)) win::DestroyWindow(handle);
  }
  RecordingView(const RecordingView&) = delete;
  RecordingView& operator=(const RecordingView&) = delete;

  // The messages of the view protocol, in order (others are left out).
  std::vector<win::UINT> Messages() const {
    std::vector<win::UINT> messages;
    for (const ViewMessage& m : received) messages.push_back(m.message);
    return messages;
  }

  win::HWND handle = 0;
  bool refuseClose = false;
  std::vector<ViewMessage> received;

private:
  static std::vector<RecordingView*>& Views() {
    static std::vector<RecordingView*> views;
    return views;
  }
  static win::LRESULT Proc(win::HWND hwnd, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    const bool protocol = message == host::kViewEmbedMessage || message == host::kViewCanCloseMessage ||
                          message == kViewNotifyMessage || message == kViewReleasedMessage;
    for (RecordingView* view : Views()) {
      if (view->handle != hwnd || !protocol) continue;
      ViewMessage record{message, wParam, lParam};
      if (message == host::kViewEmbedMessage && wParam != 0) record.size = *reinterpret_cast<host::ViewSize*>(wParam);
      if (message == host::kViewCanCloseMessage && view->refuseClose) {
        reinterpret_cast<TCloseQueryRecord*>(lParam)->canClose = 0;
      }
      view->received.push_back(record);
    }
    return win::DefWindowProc(hwnd, message, wParam, lParam);
  }
};

}  // namespace pellidor::testing
