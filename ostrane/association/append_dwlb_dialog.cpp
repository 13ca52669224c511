/*
 * Collects unit numbers in entered_, draws them as tiles and turns them into a JSON result by a
 * batch query. The tree holds no data of its own: its nodes only stand for rows of kTilesPerRow
 * cells, and painting, hints and clicks map a cell back to an index in entered_. A change to
 * entered_ therefore has to be followed by ShowTiles. OK runs QueryUnits, which works on a copy of
 * the list and may go several rounds while the failure report asks for another try.
 * AppendUnitNumbers runs the dialog modally and hands the result on.
 */
#include "ostrane/association/append_dwlb_dialog.h"

#include <algorithm>
#include <memory>

#include "common/user_messages.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmAppendDwlb_bind.h"
#include "grid/virtual_string_tree.h"
#include "ostrane/association/dwtj_result_dialog.h"
#include "ostrane/association/unit_number_tiles.h"
#include "ostrane/association/unit_query_reply.h"
#include "ostrane/core/ostrane_accessors.h"
#include "rtl/strings.h"
#include "vcl/controls/edit.h"

namespace ostrane {

namespace {
constexpr char32_t kBackspace = 8;
constexpr uint16_t kKeyV = 'V';

// The batch query raises when its transport gives up waiting: that counts as a failed query.
bool QueryBatch(common::IKjywrService& kjywr, const std::vector<std::string>& numbers, nlohmann::json& reply,
                std::string& error) {
  try {
    return kjywr.synDwwglcbxxCx("", numbers, reply, error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  return false;
}

// Drops whatever is not an ASCII digit instead of refusing the text: "12.3-4" becomes "1234".
std::string DigitsOf(const std::string& text) {
  std::string digits;
  for (char c : rtl::Trim(text)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

// Keeps a control disabled for a scope; the destructor enables it again on an exception too. It
// does not remember the former state, so use it on a control that was enabled before.
class DisabledWhile {
public:
  explicit DisabledWhile(vcl::TControl& control) : control_(control) { control_.SetEnabled(false); }
  ~DisabledWhile() { control_.SetEnabled(true); }
  DisabledWhile(const DisabledWhile&) = delete;
  DisabledWhile& operator=(const DisabledWhile&) = delete;

private:
  vcl::TControl& control_;
};
}  // namespace

TfrmAppendDwlb::TfrmAppendDwlb(vcl::TComponent* owner) : TChoiceDialog(owner) {
  forms::BindfrmAppendDwlb(*this);
}

const vcl::TComponentClass& TfrmAppendDwlb::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmAppendDwlb>("TfrmAppendDwlb", &TChoiceDialog::StaticClass());
  return cls;
}

void TfrmAppendDwlb::FormCreate(vcl::TObject* sender) {
  TChoiceDialog::FormCreate(sender);
  grid::TVirtualStringTree& list = *vtGldjList;
  list.Header().ClearColumns();
  for (int c = 0; c < kTilesPerRow; ++c) list.Header().AddColumn();
  // The cells give no text because OnAfterCellPaint draws the number as a tile on top.
  list.OnGetText = [](vcl::TObject*, grid::PVirtualNode, int, grid::TVSTTextType, std::string& text) { text.clear(); };
  list.OnGetHint = [this](vcl::TObject*, grid::PVirtualNode node, int column, std::string& hint) {
    hint = TileNumber(static_cast<int>(node->Index), column);
  };
  list.OnAfterCellPaint = [this](vcl::TObject*, vcl::TCanvas& canvas, grid::PVirtualNode node, int column,
                                 const vcl::TRect& cell) {
    const std::string number = TileNumber(static_cast<int>(node->Index), column);
    // Cells after the last number in a partly filled row give "" and stay blank.
    if (!number.empty()) PaintTile(canvas, cell, number);
  };
  list.OnMouseMove = [this](vcl::TObject*, vcl::TShiftState, int x, int y) {
    vtGldjList->SetCursor(NumberIndexAt(x, y, true) >= 0 ? vcl::crHandPoint : vcl::crDefault);
  };
  list.OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
    if (button == vcl::mbLeft) RemoveAt(x, y);
  };
  SizeColumns();
  list.SetRootNodeCount(1);
}

void TfrmAppendDwlb::edtDwbhKeyPress(vcl::TObject*, char32_t& key) {
  // Setting the key to 0 swallows the character. A dot passes here, but edtDwbhChange strips it
  // from the text.
  if (key != kBackspace && key != U'.' && !(key >= U'0' && key <= U'9')) key = 0;
}

void TfrmAppendDwlb::edtDwbhKeyDown(vcl::TObject*, uint16_t& key, vcl::TShiftState shift) {
  // The key filter above would drop the control character 22 that Ctrl+V yields, so the paste is
  // done here. It replaces the whole field rather than inserting at the caret, and edtDwbhChange
  // then reduces the pasted text to digits.
  if (key != kKeyV || !shift.Contains(vcl::ssCtrl)) return;
  key = 0;
  edtDwbh->Clear();
  edtDwbh->PasteFromClipboard();
  edtDwbh->SelectAll();
}

void TfrmAppendDwlb::edtDwbhChange(vcl::TObject*) {
  // SetText below changes the field again and can re-enter this handler; the flag makes the nested
  // call return at once.
  if (cleaning_) return;
  const std::string digits = DigitsOf(edtDwbh->Text());
  if (digits == edtDwbh->Text()) return;
  cleaning_ = true;
  edtDwbh->SetText(digits);
  // Replacing the text loses the caret position, so it goes to the end. The byte count serves as
  // the character count because only ASCII digits are left.
  edtDwbh->SetSelStart(static_cast<int>(digits.size()));
  cleaning_ = false;
}

void TfrmAppendDwlb::Inform(const std::string& text) {
  common::Inform(text);
  // Focusing a control that cannot take the focus raises an error in the VCL, hence the check.
  if (edtDwbh->CanFocus()) edtDwbh->SetFocus();
}

// Compares the exact text with the numbers entered here and, when the caller gave a list, with the
// manager's. NuvSpeedButton1Click normalises the number before it asks.
bool TfrmAppendDwlb::IsEntered(const std::string& number) const {
  const auto in = [&number](const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), number) != list.end();
  };
  return in(entered_) || (present_ && in(*present_));
}

void TfrmAppendDwlb::NuvSpeedButton1Click(vcl::TObject*) {
  // The limit is tested before the field is read, so a number typed at the limit stays in the
  // field untouched.
  if (static_cast<int>(entered_.size()) >= kMaxUnitNumbers) return Inform("最多只能输入100个单位编号！");
  const std::string number = rtl::LowerCase(rtl::Trim(edtDwbh->Text()));
  edtDwbh->SetText(number);
  if (number.empty()) return Inform("请输入单位编号！");
  if (IsEntered(number)) return Inform("该单位编号已添加，请重新录入。");
  entered_.push_back(number);
  ShowTiles();
  // Must follow ShowTiles, since the new number may have opened the row that is scrolled to.
  vtGldjList->ScrollIntoView(vtGldjList->GetLastChild(nullptr));
  if (edtDwbh->CanFocus()) edtDwbh->SetFocus();
}

// The row count is set before the widths, because it decides whether a scroll bar takes up space.
// The repaint is requested explicitly: a number added to a row with free cells need not change the
// row count.
void TfrmAppendDwlb::ShowTiles() {
  grid::TVirtualStringTree& list = *vtGldjList;
  list.SetRootNodeCount(static_cast<unsigned>(TileRowCount(static_cast<int>(entered_.size()))));
  SizeColumns();
  list.Invalidate();
}

void TfrmAppendDwlb::SizeColumns() {
  grid::TVirtualStringTree& list = *vtGldjList;
  // Works out the scroll bar from the heights: 10 rows of 40 pixels need 400, so a client height
  // of 360 means there is one.
  const bool scrollBar = static_cast<int>(list.RootNodeCount()) * list.DefaultNodeHeight() > list.ClientHeight();
  const int width = TileColumnWidth(list.Width(), scrollBar);
  for (int c = 0; c < kTilesPerRow; ++c) list.Header().Column(c).SetWidth(width);
}

std::string TfrmAppendDwlb::TileNumber(int row, int column) const {
  const int index = row * kTilesPerRow + column;
  // The column is checked apart from the index: with five tiles to a row, row 0 and column 5 would
  // otherwise give index 5, the first tile of row 1.
  if (column < 0 || column >= kTilesPerRow || index < 0 || index >= static_cast<int>(entered_.size())) return {};
  return entered_[static_cast<size_t>(index)];
}

// Maps a client point to an index in entered_, or -1 outside the cells, on a blank cell or, if
// asked for, off the delete mark. With five tiles to a row, row 2 and column 3 give 13.
int TfrmAppendDwlb::NumberIndexAt(int x, int y, bool onDeleteMark) const {
  const grid::THitInfo hit = vtGldjList->GetHitTestInfoAt(x, y);
  if (!hit.HitNode || hit.HitColumn < 0) return -1;
  const int index = static_cast<int>(hit.HitNode->Index) * kTilesPerRow + hit.HitColumn;
  if (index >= static_cast<int>(entered_.size())) return -1;
  // The cell takes its left and right from the column and its top and bottom from the node, which
  // gives LayOutTile the rectangle in which to find the delete mark.
  vcl::TRect cell = vtGldjList->ColumnRect(hit.HitColumn);
  const vcl::TRect row = vtGldjList->GetDisplayRect(hit.HitNode);
  cell.Top = row.Top;
  cell.Bottom = row.Bottom;
  if (onDeleteMark && !LayOutTile(cell).deleteZone.Contains({x, y})) return -1;
  return index;
}

bool TfrmAppendDwlb::RemoveAt(int x, int y) {
  const int index = NumberIndexAt(x, y, true);
  if (index < 0) return false;
  entered_.erase(entered_.begin() + index);
  ShowTiles();
  // Later numbers move up one place, so the pointer may no longer be over a delete mark; the next
  // mouse move decides anew.
  vtGldjList->SetCursor(vcl::crDefault);
  return true;
}

void TfrmAppendDwlb::btnOKClick(vcl::TObject*) {
  if (entered_.empty()) return Inform("请添加单位编号！");
  bool found = false;
  {
    // The inner block ends before the modal result is set, so the dialog is enabled again by then.
    // A first query that fails closes the dialog with Cancel.
    DisabledWhile disabled(*this);
    found = QueryUnits();
  }
  SetModalResult(found ? vcl::mrOk : vcl::mrCancel);
}

bool TfrmAppendDwlb::QueryUnits() {
  // Lives outside the loop because each round's report holds a pointer to it, and the next round
  // queries what is left in it. entered_ itself stays as typed. result_ is likewise reset only
  // once, so that it serves all the rounds.
  std::vector<std::string> working = entered_;
  result_ = nlohmann::json::object();
  rtl::ComPtr<common::IKjywrService> kjywr = common::GetIKjywrService();
  for (bool first = true;; first = false) {
    nlohmann::json reply = nlohmann::json::object();
    std::string error;
    if (!QueryBatch(*kjywr, working, reply, error)) {
      GetIUIService()->ShowInfo(error, 0);
      // A failure in a later round still counts as success, so the units found in earlier rounds
      // are not thrown away.
      return !first;
    }
    std::unique_ptr<TfrmDwtjResult, vcl::Freer> report(vcl::Create<TfrmDwtjResult>(nullptr));
    report->SetUnitNumberMode(true);
    report->SetTotal(static_cast<int>(working.size()));
    report->SetRetryList(&working);
    SortUnitQueryReply(reply, working, result_,
                       [&report](const std::string& number, const std::string& reason) {
                         report->AddFailure(number, reason);
                       });
    // Another round starts only when there were failures and the report was closed with OK.
    if (report->FailureCount() == 0 || report->ShowResult() != vcl::mrOk) return true;
  }
}

bool AppendUnitNumbers(common::IDwjfwgldjDAORIntf*, const std::vector<std::string>& present, nlohmann::json& found) {
  std::unique_ptr<TfrmAppendDwlb, vcl::Freer> form(vcl::Create<TfrmAppendDwlb>(nullptr));
  // The form keeps only the pointer, so the list must outlive it; the modal call sees to that.
  // found is left untouched unless the dialog closes with OK.
  form->SetPresentNumbers(&present);
  if (form->ShowModal() != vcl::mrOk) return false;
  found = form->Result();
  return true;
}

}  // namespace ostrane
