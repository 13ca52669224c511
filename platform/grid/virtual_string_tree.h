#pragma once
// TVirtualStringTree: the tree (and tree grid) the views show hierarchies and long lists in. It keeps
// only the nodes and their state; every text, hint and image is asked for through events when a node is
// painted or hovered, so only the nodes on screen cost anything.
//
// A node row is laid out, in the main column (0, or the whole width without columns), as: the margin,
// one indent per level, the expand button zone (one indent wide), the check mark, the image, the text.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "grid/check_marks.h"
#include "grid/glyph_source.h"
#include "grid/virtual_node.h"
#include "grid/vt_header.h"
#include "vcl/controls/custom_control.h"
#include "vcl/controls/scroll_bar_frame.h"

namespace grid {

class SettingsStore;

enum TVSTTextType : uint8_t { ttNormal, ttStatic };
enum TVTImageKind : uint8_t { ikNormal, ikSelected, ikState, ikOverlay };

enum TVTOption : uint8_t {
  toFullRowSelect,
  toShowButtons,
  toShowHorzGridLines,
  toShowVertGridLines,
  toHotTrack,
  // Top-level nodes get no expand-button zone: they start at the margin, and each lower level's button
  // sits in its parent's indent (as trees without a shown root lay out).
  toHideRootButtons,
};
using TVTOptions = vcl::EnumSet<TVTOption>;

enum THitPosition : uint8_t {
  hiNowhere,
  hiOnItem,
  hiOnItemButton,
  hiOnItemCheckbox,
  hiOnNormalIcon,
  hiOnItemLabel,
  hiOnItemIndent,
  hiOnItemRight,
  hiOnHeader,
};
using THitPositions = vcl::EnumSet<THitPosition>;

struct THitInfo {
  PVirtualNode HitNode = nullptr;
  int HitColumn = NoColumn;
  THitPositions HitPositions;
};

using TVSTGetTextEvent = std::function<void(vcl::TObject* sender, PVirtualNode node, int column,
                                            TVSTTextType textType, std::string& cellText)>;
using TVSTGetHintEvent =
    std::function<void(vcl::TObject* sender, PVirtualNode node, int column, std::string& hintText)>;
using TVTPaintText = std::function<void(vcl::TObject* sender, vcl::TCanvas& targetCanvas, PVirtualNode node,
                                        int column, TVSTTextType textType)>;
using TVTGetImageEvent = std::function<void(vcl::TObject* sender, PVirtualNode node, TVTImageKind kind, int column,
                                            bool& ghosted, int& imageIndex)>;
using TVTChangeEvent = std::function<void(vcl::TObject* sender, PVirtualNode node)>;
using TVTFocusChangeEvent = std::function<void(vcl::TObject* sender, PVirtualNode node, int column)>;
using TVTNodeClickEvent = std::function<void(vcl::TObject* sender, const THitInfo& hitInfo)>;
// After a cell's text: cellRect is the whole cell of the row (client coordinates).
using TVTAfterCellPaintEvent = std::function<void(vcl::TObject* sender, vcl::TCanvas& canvas, PVirtualNode node,
                                                  int column, const vcl::TRect& cellRect)>;
using TVTHeaderDrawEvent =
    std::function<void(vcl::TObject* sender, vcl::TCanvas& canvas, int column, const vcl::TRect& rect)>;

class TVirtualStringTree : public vcl::TCustomControl {
public:
  explicit TVirtualStringTree(vcl::TComponent* owner);
  ~TVirtualStringTree() override;

  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TVirtualStringTree>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  // Structure. A null parent means the top level. Deleting a node deletes its children first; every
  // deleted node goes through OnFreeNode. A node given to a method that changes or reads a node must be
  // one of this tree: a null node or one of another tree raises EGridError.
  PVirtualNode AddChild(PVirtualNode parent, std::any data = {});
  void DeleteNode(PVirtualNode node);
  void Clear();
  unsigned RootNodeCount() const { return static_cast<unsigned>(root_.Children.size()); }
  // Adds empty top-level nodes or deletes the last ones; in time linear in the nodes added or deleted.
  void SetRootNodeCount(unsigned count);
  unsigned ChildCount(PVirtualNode node) const { return NodeOrRoot(node).ChildCount(); }
  bool HasChildren(PVirtualNode node) const { return ChildCount(node) > 0; }
  unsigned TotalCount() const;
  int GetNodeLevel(PVirtualNode node) const;
  template <class T>
  T* GetNodeData(PVirtualNode node) const {
    return node ? std::any_cast<T>(&node->Data) : nullptr;
  }

  // Walking: depth first, parents before their children.
  PVirtualNode GetFirst() const;
  PVirtualNode GetNext(PVirtualNode node) const;
  PVirtualNode GetFirstChild(PVirtualNode node) const;
  PVirtualNode GetLastChild(PVirtualNode node) const;
  PVirtualNode GetNextSibling(PVirtualNode node) const;
  PVirtualNode GetPreviousSibling(PVirtualNode node) const;
  // Shown nodes: visible, with every ancestor visible and expanded.
  bool IsShown(PVirtualNode node) const;
  PVirtualNode GetFirstVisible() const;
  PVirtualNode GetNextVisible(PVirtualNode node) const;
  PVirtualNode GetPreviousVisible(PVirtualNode node) const;

  // Expanding
  bool Expanded(PVirtualNode node) const { return OwnNode(node).Expanded; }
  void SetExpanded(PVirtualNode node, bool expanded);
  void ToggleNode(PVirtualNode node) { SetExpanded(node, !Expanded(node)); }
  // Every node below parent (the whole tree for null).
  void FullExpand(PVirtualNode parent = nullptr);
  void FullCollapse(PVirtualNode parent = nullptr);
  void SetNodeVisible(PVirtualNode node, bool visible);

  // Check marks. Checking a radio button unchecks the radio buttons among its siblings. A change by
  // click or by SetCheckState fires OnChecked for the node.
  TCheckType CheckType(PVirtualNode node) const { return OwnNode(node).CheckType; }
  void SetCheckType(PVirtualNode node, TCheckType type);
  TCheckState CheckState(PVirtualNode node) const { return OwnNode(node).CheckState; }
  void SetCheckState(PVirtualNode node, TCheckState state);
  // Pictures for check boxes and radio buttons (without them the tree draws plain ones).
  void SetCheckGlyphs(const GlyphSource* glyphs, int checkedIndex, int uncheckedIndex);
  void SetRadioGlyphs(const GlyphSource* glyphs, int checkedIndex, int uncheckedIndex);
  void SetImages(const GlyphSource* images);

  // Focus and selection (one node at a time).
  PVirtualNode FocusedNode() const { return focused_; }
  void SetFocusedNode(PVirtualNode node, int column = 0);
  bool Selected(PVirtualNode node) const { return OwnNode(node).Selected; }
  void SetSelected(PVirtualNode node, bool selected);
  void ClearSelection();
  PVirtualNode GetFirstSelected() const;
  int SelectedCount() const;

  // Geometry
  int DefaultNodeHeight() const { return defaultNodeHeight_; }
  void SetDefaultNodeHeight(int height);
  int NodeHeight(PVirtualNode node) const;
  void SetNodeHeight(PVirtualNode node, int height);
  int Indent() const { return indent_; }
  void SetIndent(int indent);
  int Margin() const { return margin_; }
  int TextMargin() const { return textMargin_; }
  TVTOptions Options() const { return options_; }
  void SetOptions(TVTOptions options);
  TVTHeader& Header() { return header_; }
  const TVTHeader& Header() const { return header_; }
  vcl::TColor SelectionColor() const { return selectionColor_; }
  void SetSelectionColor(vcl::TColor color);
  vcl::TColor GridLineColor() const { return gridLineColor_; }
  void SetGridLineColor(vcl::TColor color);

  // Scrolling: the first shown node at the top of the node area.
  PVirtualNode TopNode() const;
  void SetTopNode(PVirtualNode node);
  void ScrollIntoView(PVirtualNode node);
  // A vertical bar shows when the shown nodes do not fit, and takes its width off the client area. Its
  // arrows scroll a node, the track beside the thumb a page, and the thumb drags; the mouse wheel scrolls
  // three nodes a notch.
  vcl::TScrollBarParts ScrollBarParts(vcl::TScrollBarKind kind) const { return scrollBarFrame_.Parts(kind); }
  vcl::TRect ClientRect() const override;

  // Hit testing in client coordinates.
  THitInfo GetHitTestInfoAt(int x, int y) const;
  PVirtualNode GetNodeAt(int x, int y) const { return GetHitTestInfoAt(x, y).HitNode; }
  // The node's row on screen (the whole client width); empty when it is not on screen.
  vcl::TRect GetDisplayRect(PVirtualNode node) const;
  // The column's left edge and width (one column over the client width without columns).
  vcl::TRect ColumnRect(int column) const;

  std::string GetText(PVirtualNode node, int column);
  std::string GetHint(PVirtualNode node, int column);

  // Column widths in a settings section, keys "col_<index>".
  void SaveColumnWidths(SettingsStore& store, const std::string& section) const;
  void LoadColumnWidths(SettingsStore& store, const std::string& section);

  // Nodes that the last Paint drew.
  int PaintedNodeCount() const { return paintedNodes_; }

  void BeginUpdate() { ++updateLevel_; }
  void EndUpdate();
  void Invalidate() override;
  void WndProc(vcl::TMessage& message) override;

  TVSTGetTextEvent OnGetText;
  TVSTGetHintEvent OnGetHint;
  TVTPaintText OnPaintText;
  TVTGetImageEvent OnGetImageIndex;
  TVTChangeEvent OnChecked;
  TVTFocusChangeEvent OnFocusChanged;
  TVTNodeClickEvent OnNodeClick;
  TVTChangeEvent OnFreeNode;
  TVTHeaderDrawEvent OnHeaderDraw;
  TVTAfterCellPaintEvent OnAfterCellPaint;

protected:
  void Paint() override;
  void PaintNonClient(vcl::TCanvas& canvas) override;
  bool DoMouseWheel(vcl::TShiftState shift, int wheelDelta, int x, int y) override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void DblClick() override;

private:
  // Where the parts of a node's row lie.
  struct RowLayout {
    vcl::TRect row;
    vcl::TRect main;    // the main column's cell
    vcl::TRect button;  // the expand button zone
    vcl::TRect check;   // empty without a check mark
    vcl::TRect image;   // empty without an image
    int textLeft = 0;
  };

  TVirtualNode& NodeOrRoot(PVirtualNode node) const { return node ? *node : const_cast<TVirtualNode&>(root_); }
  // The node itself; raises EGridError for null or a node that is not in this tree.
  TVirtualNode& OwnNode(PVirtualNode node) const;
  void ReleaseChildren(TVirtualNode& node);
  void ReleaseLastChild(TVirtualNode& parent);
  void Reindex(TVirtualNode& parent, unsigned from);
  void SetExpandedBelow(TVirtualNode& parent, bool expanded);
  void Forget(PVirtualNode node);
  bool IsInside(PVirtualNode node, PVirtualNode ancestor) const;
  int NodeAreaTop() const;
  int MainColumn() const;
  // Paint (virtual_tree_paint.cpp).
  RowLayout LayoutRow(PVirtualNode node, int top) const;
  void PaintHeader(vcl::TCanvas& canvas);
  void PaintNode(vcl::TCanvas& canvas, PVirtualNode node, int top);
  void PaintCellText(vcl::TCanvas& canvas, PVirtualNode node, int column, const vcl::TRect& area, TAlignment align);
  int NodeImageIndex(PVirtualNode node, int column) const;
  void Changed() { Invalidate(); }
  // The bar (virtual_tree_scroll_bars.cpp).
  vcl::TScrollBarFrame MakeScrollBarFrame();

  TVirtualNode root_;
  TVTHeader header_;
  PVirtualNode focused_ = nullptr;
  mutable PVirtualNode top_ = nullptr;
  int defaultNodeHeight_ = 18;
  int indent_ = 18;
  int margin_ = 4;
  int textMargin_ = 4;
  TVTOptions options_{toShowButtons};
  vcl::TColor selectionColor_ = vcl::clHighlight;
  vcl::TColor gridLineColor_ = vcl::clBtnFace;
  MarkPictures marks_;
  const GlyphSource* images_ = nullptr;
  int updateLevel_ = 0;
  int paintedNodes_ = 0;
  THitInfo mouseDownHit_;
  vcl::TScrollBarFrame scrollBarFrame_;
};

}  // namespace grid
