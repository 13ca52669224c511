// A small program the text tests start: it lays out text in many sizes, report text on several threads
// that end then, and screen text on the main one, and returns at once, while pango's own font threads
// may still sort the fonts asked for. It must end with code 0 and no signal.
#include <string>
#include <thread>
#include <vector>

#include "report/text_block.h"
#include "vcl/graphics/font.h"
#include "vcl/graphics/text_layout.h"

namespace {

constexpr int kThreads = 4;
constexpr int kSizes = 30;  // each size is a font pattern of its own: work queued for pango's font thread

void LayOutReportText(int thread) {
  report::PreparedItem memo;
  memo.Width = 200;
  memo.Text = "单位编号 0001 应缴费额";
  for (int size = 0; size < kSizes; ++size) {
    memo.FontSize = 6 + size + thread * kSizes;
    report::MeasureTextHeight(memo);
  }
}

void LayOutScreenText() {
  vcl::TFont font;
  for (int size = 0; size < kSizes; ++size) {
    font.SetHeight(-(6 + size));
    vcl::MeasureText(font, "单位编号 0001 应缴费额");
  }
}

}  // namespace

int main() {
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(LayOutReportText, t);
  for (std::thread& thread : threads) thread.join();
  LayOutScreenText();  // the user-interface thread's own font map, just before the end
  return 0;
}
