// The tree's vertical scroll bar: it shows when the shown nodes do not fit below the header, measures their
// pixels, and its arrows, track and thumb, and the mouse wheel, move TopNode a node at a time. The tree does
// not scroll sideways, so it draws no horizontal bar.
#include <algorithm>
#include <vector>

#include "grid/scroll_axis.h"
#include "grid/virtual_string_tree.h"

namespace grid {

namespace {

std::vector<PVirtualNode> ShownNodesOf(const TVirtualStringTree& tree) {
  std::vector<PVirtualNode> shown;
  for (PVirtualNode node = tree.GetFirstVisible(); node; node = tree.GetNextVisible(node)) shown.push_back(node);
  return shown;
}

// shown must outlive the axis.
ScrollAxis NodeAxis(const TVirtualStringTree& tree, const std::vector<PVirtualNode>& shown, int nodeAreaTop) {
  auto top = std::find(shown.begin(), shown.end(), tree.TopNode());
  return {0, static_cast<int>(shown.size()), static_cast<int>(top - shown.begin()),
          tree.ClientHeight() - nodeAreaTop, [&tree, &shown](int i) { return tree.NodeHeight(shown[i]); }};
}

}  // namespace

vcl::TScrollBarFrame TVirtualStringTree::MakeScrollBarFrame() {
  vcl::TScrollBarFrame::TContent content;
  content.wantsBar = [this](vcl::TScrollBarKind kind, int extent) {
    if (kind == vcl::sbHorizontal) return false;
    int used = NodeAreaTop();
    for (PVirtualNode node = GetFirstVisible(); node && used <= extent; node = GetNextVisible(node)) {
      used += NodeHeight(node);
    }
    return used > extent;
  };
  content.axis = [this](vcl::TScrollBarKind) {
    std::vector<PVirtualNode> shown = ShownNodesOf(*this);
    return NodeAxis(*this, shown, NodeAreaTop()).Bar();
  };
  content.scroll = [this](vcl::TScrollBarKind, vcl::TScrollCode code, int position) {
    std::vector<PVirtualNode> shown = ShownNodesOf(*this);
    if (!shown.empty()) SetTopNode(shown[NodeAxis(*this, shown, NodeAreaTop()).Scrolled(code, position)]);
  };
  return vcl::TScrollBarFrame([this] { return vcl::TSize{Width(), Height()}; }, std::move(content));
}

vcl::TRect TVirtualStringTree::ClientRect() const { return scrollBarFrame_.ClientRect(); }

void TVirtualStringTree::PaintNonClient(vcl::TCanvas& canvas) { scrollBarFrame_.Paint(canvas, Enabled()); }

bool TVirtualStringTree::DoMouseWheel(vcl::TShiftState shift, int wheelDelta, int x, int y) {
  if (vcl::TCustomControl::DoMouseWheel(shift, wheelDelta, x, y)) return true;
  std::vector<PVirtualNode> shown = ShownNodesOf(*this);
  ScrollAxis nodes = NodeAxis(*this, shown, NodeAreaTop());
  if (!nodes.Scrolls()) return false;  // nothing to scroll: the parent may
  SetTopNode(shown[nodes.Wheeled(wheelDelta)]);
  return true;
}

void TVirtualStringTree::WndProc(vcl::TMessage& message) {
  if (scrollBarFrame_.TakeMouse(message, Enabled())) {
    message.Result = 0;
    return;
  }
  vcl::TCustomControl::WndProc(message);
}

}  // namespace grid
