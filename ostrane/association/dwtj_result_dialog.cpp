/*
 * Shows the counts of a batch and a list of its failures. The caller sets the mode, the total and
 * the failures, then calls ShowResult, which fills the form and runs it modally. The list holds no
 * texts of its own: its callbacks ask CellText, which reads failures_ according to the mode. The
 * counts are separate labels laid over blanks in a sentence, so their positions are measured from
 * that sentence's font and text.
 */
#include "ostrane/association/dwtj_result_dialog.h"

#include <algorithm>

#include "common/intf/glqr_item_intf.h"
#include "common/tree_header_cell.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmDwtjResult_bind.h"
#include "grid/virtual_string_tree.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/core/ostrane_accessors.h"
#include "rtl/encoding.h"
#include "rtl/strings.h"
#include "vcl/controls/panel.h"
#include "vcl/graphics/text_layout.h"

namespace ostrane {

namespace {
// Both indexes refer to positions in kFailureColumns and have to move with them.
constexpr int kAgencyColumn = 2;
constexpr int kReasonColumn = 3;
constexpr size_t kMaxReasonUnits = 1000;
const char* const kAgencySeparator = "_#_";
// The three runs of blanks are the places for the number labels, in the order total, succeeded,
// failed.
const char* const kAssociationSentence =
    "本次共添加       个关联申请，其中       个关联申请添加成功，      个关联申请添加失败";
const char* const kUnitNumberSentence =
    "本次共添加       个单位编号，其中       个单位编号添加成功，      个单位编号添加失败";

struct ColumnTitle {
  const char* caption;
  int width;
};
constexpr ColumnTitle kFailureColumns[] = {{"序号", 60}, {"单位编号", 180}, {"社保经办机构", 200}, {"错误原因", 256}};

// The limit counts UTF-16 units, not bytes: 400 Chinese characters take 1200 bytes in UTF-8 but
// only 400 units, and so pass a limit of 1000 uncut.
std::string AtMostUnits(const std::string& text, size_t units) {
  const std::u16string wide = rtl::Utf8ToUtf16(text);
  return wide.size() <= units ? text : rtl::Utf16ToUtf8(wide.substr(0, units));
}

// The failure text's agency (before "_#_") and reason (after it); without the separator all is reason.
std::pair<std::string, std::string> SplitAgency(const std::string& text) {
  const size_t at = text.find(kAgencySeparator);
  if (at == std::string::npos) return {std::string(), text};
  // The 3 is the length of the separator: "A_#_B" is found at 1 and gives "A" and, from position
  // 4, "B".
  return {text.substr(0, at), text.substr(at + 3)};
}

void SetNumber(vcl::TLabel& label, int value) { label.SetCaption(std::to_string(value)); }

// Puts label into the next gap of blanks of sentence's caption at or after byte from, as wide as the gap
// when fit is set; from moves past the gap.
void PlaceInGap(const vcl::TLabel& sentence, size_t& from, vcl::TLabel& label, bool fit) {
  // Offsets are bytes. In "ab   cd" from 0 the gap is 2 to 5: the label starts after the width of
  // "ab", and from becomes 5. Searching bytes for a blank is sound because no byte of a multi-byte
  // UTF-8 character equals one.
  const std::string text = sentence.Caption();
  const size_t gap = text.find(' ', from);
  if (gap == std::string::npos) return;
  // Blanks that run to the end give npos, which min turns into the text's length.
  const size_t gapEnd = std::min(text.find_first_not_of(' ', gap), text.size());
  const int left = sentence.Left() + vcl::MeasureText(sentence.Font(), text.substr(0, gap)).cx;
  const int width = vcl::MeasureText(sentence.Font(), text.substr(gap, gapEnd - gap)).cx;
  label.SetBounds(left, label.Top(), fit ? width : label.Width(), label.Height());
  from = gapEnd;
}
}  // namespace

TfrmDwtjResult::TfrmDwtjResult(vcl::TComponent* owner) : dialogs::Tfrm_CustomDlgNew(owner) {
  forms::BindfrmDwtjResult(*this);
}

const vcl::TComponentClass& TfrmDwtjResult::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmDwtjResult>("TfrmDwtjResult", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TfrmDwtjResult::LoadLayout() { LoadOstraneLayout(*this); }

void TfrmDwtjResult::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomDlgNew::FormCreate(sender);
  SetUpColumns();
  // Set here for the initial mode, since SetUnitNumberMode(false) returns early on a new form and
  // would not set it.
  lbl2->SetCaption(kAssociationSentence);
}

void TfrmDwtjResult::SetUpColumns() {
  grid::TVirtualStringTree& list = *vtGldjList;
  list.Header().ClearColumns();
  for (const ColumnTitle& title : kFailureColumns) {
    grid::TVirtualTreeColumn& column = list.Header().AddColumn();
    column.SetText(title.caption);
    column.SetWidth(title.width);
  }
  list.Header().SetOptions({grid::hoVisible, grid::hoOwnerDraw});
  list.OnHeaderDraw = common::DrawTreeHeaderCell;
  // Texts are fetched by row index when the list asks for them, so a change to failures_ needs a
  // new node count or a repaint, not a copy into the nodes.
  list.OnGetText = [this](vcl::TObject*, grid::PVirtualNode node, int column, grid::TVSTTextType, std::string& text) {
    text = CellText(static_cast<int>(node->Index), column);
  };
  list.OnGetHint = [this](vcl::TObject*, grid::PVirtualNode node, int column, std::string& hint) {
    hint = CellText(static_cast<int>(node->Index), column);
  };
}

void TfrmDwtjResult::SetUnitNumberMode(bool on) {
  // The width change below is relative, so a repeated call with the same mode would add the
  // agency's width twice.
  if (on == unitNumberMode_) return;
  unitNumberMode_ = on;
  lbl2->SetCaption(on ? kUnitNumberSentence : kAssociationSentence);
  grid::TVirtualTreeColumn& agency = vtGldjList->Header().Column(kAgencyColumn);
  grid::TVirtualTreeColumn& reason = vtGldjList->Header().Column(kReasonColumn);
  // The reason column takes over the hidden agency's width: 256 becomes 456, and goes back to 256
  // when the mode is switched off.
  reason.SetWidth(reason.Width() + (on ? agency.Width() : -agency.Width()));
  agency.SetVisible(!on);
  vtGldjList->Invalidate();
}

void TfrmDwtjResult::AddFailure(const std::string& name, const std::string& text) {
  auto same = std::find_if(failures_.begin(), failures_.end(), [&](const auto& entry) { return entry.first == name; });
  if (same != failures_.end()) {
    // The entry keeps its place in the list and the failure count does not grow.
    same->second = text;
  } else {
    failures_.emplace_back(name, text);
  }
}

std::string TfrmDwtjResult::CellText(int row, int column) const {
  if (row < 0 || row >= FailureCount()) return {};
  const auto& [name, text] = failures_[static_cast<size_t>(row)];
  switch (column) {
    case 0: return std::to_string(row + 1);
    // In association mode "123_45" shows as "123"; a name without "_" is shown whole, as find then
    // gives npos.
    case 1: return unitNumberMode_ ? name : name.substr(0, name.find('_'));
    case kAgencyColumn: return unitNumberMode_ ? std::string() : SplitAgency(text).first;
    // Only the association mode splits and shortens the text; unit-number mode shows it as it was
    // added.
    case kReasonColumn: return unitNumberMode_ ? text : AtMostUnits(SplitAgency(text).second, kMaxReasonUnits);
    default: return {};
  }
}

void TfrmDwtjResult::Fill() {
  SetNumber(*lblTotal, total_);
  // Successes are derived, not counted: a total of 5 with 2 failures shows 5, 3 and 2.
  SetNumber(*lblSusess, total_ - FailureCount());
  SetNumber(*lblErr, FailureCount());
  PlaceNumbers();
  vtGldjList->SetRootNodeCount(static_cast<unsigned>(FailureCount()));
  std::string enabled;
  // The setting is read only in unit-number mode, and the link's panel appears only when it is
  // exactly "Y".
  if (unitNumberMode_) common::GetISyspzxxIntf()->GetXtcs("ENABLE_CBDJSSHQ", "", enabled);
  pnlHqdwcbxx->SetVisible(unitNumberMode_ && enabled == "Y");
}

// Each number stands in its gap of blanks in the sentence, as does the link in its hint.
void TfrmDwtjResult::PlaceNumbers() {
  size_t from = 0;
  // from carries over between the labels, so each takes the gap after the previous one; the label
  // order has to match the sentence.
  for (vcl::TLabel* number : {lblTotal, lblSusess, lblErr}) PlaceInGap(*lbl2, from, *number, true);
  from = 0;
  // The link keeps its own width, since its caption may differ in length from the gap.
  PlaceInGap(*lblHqts, from, *lblHqdwcbxx, false);
}

vcl::TModalResult TfrmDwtjResult::ShowResult() {
  Fill();
  return ShowModal();
}

void TfrmDwtjResult::btnCloseClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

void TfrmDwtjResult::lblHqdwcbxxClick(vcl::TObject*) {
  rtl::ComPtr<common::IKjywrService> kjywr = common::GetIKjywrService();
  rtl::ComPtr<common::IGlqrItems> units;
  kjywr->NewGlqrItems(units);
  // Without a retry list the loop runs over an empty vector and the request carries no units.
  for (const std::string& number : retry_ ? *retry_ : std::vector<std::string>()) {
    rtl::ComPtr<common::IGlqrItem> unit;
    kjywr->NewGlqrItem(unit);
    unit->SetDwsbbm(number);
    units->Add(unit.Get());
  }
  rtl::ComPtr<host::IProgressView> progress;
  GetIUIService()->GetProgress(progress);
  int32_t fetched = 0;
  std::string failure;
  try {
    if (kjywr->synSzCbdjyTsjfsshqBatch("1", units.Get(), fetched, progress.Get())) {
      SetModalResult(vcl::mrOk);
      return;
    }
    rtl::ComPtr<common::IErrorInfo> error;
    kjywr->GetErrorInfo(error);
    // A refusal and an exception both end in the same message below; the text stays empty when the
    // service offers no error.
    if (error) failure = error->GetMessage();
  } catch (const std::exception& e) {  // the transport gave up waiting
    failure = e.what();
  }
  GetIUIService()->ShowInfo(failure, 0);
  // A failed call may still have fetched some units, and that is enough to close with OK.
  if (fetched > 0) SetModalResult(vcl::mrOk);
}

}  // namespace ostrane
