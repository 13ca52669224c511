// The other client edition as the merge test plays it: started with "RunWithMerge=<window>;", it asks
// that window to embed it (9446), answers each request for its company (9456) with the copy-data text
// of M7_FAKE_COMPANY, answers a request to close (9448) with 100 and, in mode "takeover", takes over
// after the second request for its company (9448, then 9447) and ends. Every answer it gets goes to
// the file M7_FAKE_EDITION_RECORD.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "record_lines.h"
#include "rtl/encoding.h"
#include "win/copy_data.h"
#include "win/message_filter.h"
#include "win/message_queue.h"
#include "win/messages.h"
#include "win/window.h"
#include "win/window_class.h"

using namespace win;

namespace {

constexpr UINT kEmbed = 9446, kTakeOver = 9447, kClose = 9448, kCompany = 9456;
constexpr char kRecord[] = "M7_FAKE_EDITION_RECORD";

HWND host = 0;
int companyAsks = 0;

void Record(const std::string& line) { merge_test::RecordLine(kRecord, line); }

std::string Env(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : fallback;
}

// The company text as the test asks it: "oversized" and "nounderscore" stand for bad input.
std::string CompanyBytes() {
  const std::string company = Env("M7_FAKE_COMPANY", "91440300MA5DSTEST1_22600100010000_深圳市代收测试单位");
  if (company == "oversized") return "91440300MA5DSTEST1_22600100010000_" + std::string(2000, 'A') + '\0';
  return rtl::Utf8ToGbk(company) + '\0';
}

void TakeOver(HWND self) {
  Record("close-answer " + std::to_string(SendMessage(host, kClose, 0, 0)));
  Record("takeover-answer " + std::to_string(SendMessage(host, kTakeOver, self, static_cast<LPARAM>(self))));
  PostQuitMessage(0);
}

LRESULT FakeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kCompany) {
    std::string bytes = CompanyBytes();
    COPYDATASTRUCT copy{0, static_cast<DWORD>(bytes.size()), bytes.data()};
    const LRESULT taken = SendMessage(static_cast<HWND>(lParam), WM_COPYDATA, hwnd, reinterpret_cast<LPARAM>(&copy));
    Record("company-sent " + std::to_string(taken));
    if (++companyAsks == 2 && Env("M7_FAKE_EDITION_MODE", "") == "takeover") TakeOver(hwnd);
    return 0;
  }
  if (message == kClose) {
    Record("close-asked");
    return 100;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND HostOf(int argc, char** argv) {
  const std::string name = "RunWithMerge=";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind(name, 0) == 0) return static_cast<HWND>(std::strtoul(arg.c_str() + name.size(), nullptr, 10));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  host = HostOf(argc, argv);
  Record("pid " + std::to_string(getpid()));
  if (host == 0) return 2;
  WNDCLASS wc;
  wc.lpfnWndProc = &FakeProc;
  wc.lpszClassName = "TfrmCompMgr";
  RegisterClass(wc);
  for (UINT message : {kCompany, kClose}) ChangeWindowMessageFilter(message, MSGFLT_ADD);
  const HWND self = CreateWindow("TfrmCompMgr", "TfrmCompMerge", WS_VISIBLE, 0, 0, 800, 500, 0, 0, 0, nullptr);
  Record("window " + std::to_string(self));
  Record("embed-answer " + std::to_string(SendMessage(host, kEmbed, self, static_cast<LPARAM>(self))));
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0) > 0) DispatchMessage(&msg);
  return 0;
}
