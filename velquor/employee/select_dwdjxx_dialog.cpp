/*
 * Offers registrations in a tree used as a flat list with radio buttons and returns the index of
 * the ticked one. ChooseRegistration hands a row count and a text callback to SetRows, runs the
 * dialog modally and then reads ChosenIndex. FormShow creates the nodes from the stored count, so
 * SetRows has to come before ShowModal. Cell texts are fetched through the callback when the tree
 * asks for them, and the nodes' check states hold the selection until OK turns it into chosen_.
 * Two thin wrappers adapt the two kinds of registration collection to this one path.
 */
#include "velquor/employee/select_dwdjxx_dialog.h"

#include "common/base_view_accessors.h"
#include "common/service_accessors.h"
#include "common/tree_header_cell.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmSelectDwdjxx_bind.h"
#include "grid/image_list_glyphs.h"
#include "grid/virtual_string_tree.h"
#include "rtl/update_scope.h"
#include "vcl/graphics/image_list.h"
#include "velquor/core/form_classes.h"
#include "velquor/core/association_texts.h"
#include "velquor/employee/cjdw_association_dialogs.h"
#include "velquor/employee/dw_association_dialogs.h"
#include "velquor/employee/run_owned_dialog.h"
#include "velquor/widgets/drawn_pictures.h"

namespace velquor {

namespace {

constexpr int kDialogWidth = 924;
constexpr int kUnitChoiceNodeHeight = 40;
constexpr int kUnitChoiceHeaderHeight = 44;

struct ChoiceColumn {
  const char* caption;
  int width;
};
constexpr ChoiceColumn kUnitChoiceColumns[] = {
    {"选择", 50}, {"缴费人识别号", 120}, {"缴费人名称", 240}, {"主管税务机关", 200}, {"主管科所分局", 200}, {"纳税人状态", 120},
};

}  // namespace

TfrmSelectDwdjxx::TfrmSelectDwdjxx(vcl::TComponent* owner) : dialogs::Tfrm_CustomDlgNew(owner) {
  forms::BindfrmSelectDwdjxx(*this);
}

// Defined here because the header only forward-declares ImageListGlyphs, and unique_ptr needs the
// complete type to delete it.
TfrmSelectDwdjxx::~TfrmSelectDwdjxx() = default;

const vcl::TComponentClass& TfrmSelectDwdjxx::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmSelectDwdjxx>("TfrmSelectDwdjxx", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TfrmSelectDwdjxx::LoadLayout() { LoadVelquorLayout(*this); }

void TfrmSelectDwdjxx::FormCreate(vcl::TObject* sender) {
  dialogs::Tfrm_CustomDlgNew::FormCreate(sender);
  CreateTree();
}

void TfrmSelectDwdjxx::CreateTree() {
  vtMain_ = vcl::Create<grid::TVirtualStringTree>(this);
  vtMain_->SetName("vtMain");
  vtMain_->SetParent(pnlMain);
  // The pictures must be in ilMain before the tree draws with indexes 0 and 1; a list that already
  // has pictures is left as it is. The glyph object is kept in a member because the tree receives
  // only a raw pointer to it.
  if (ilMain->Count() == 0) AddRadioButtonPictures(*ilMain);
  radioGlyphs_ = std::make_unique<grid::ImageListGlyphs>(*ilMain);
  vtMain_->SetRadioGlyphs(radioGlyphs_.get(), 0, 1);
  vtMain_->SetAlign(vcl::alClient);
  vtMain_->SetDefaultNodeHeight(kUnitChoiceNodeHeight);
  vtMain_->SetOptions({grid::toFullRowSelect, grid::toShowHorzGridLines, grid::toShowVertGridLines});
  grid::TVTHeader& header = vtMain_->Header();
  header.ClearColumns();
  for (const ChoiceColumn& column : kUnitChoiceColumns) {
    grid::TVirtualTreeColumn& added = header.AddColumn();
    added.SetText(column.caption);
    added.SetWidth(column.width);
  }
  header.SetHeight(kUnitChoiceHeaderHeight);
  header.SetOptions({grid::hoVisible, grid::hoOwnerDraw});
  vtMain_->OnHeaderDraw = &common::DrawTreeHeaderCell;
  vtMain_->OnGetText = [this](vcl::TObject*, grid::PVirtualNode node, int column, grid::TVSTTextType,
                              std::string& text) {
    // Column 0 holds the radio button and gets no text. texts_ is empty until SetRows has run, and
    // calling an empty std::function would throw.
    if (column > 0 && texts_) text = texts_(static_cast<int>(node->Index), column);
  };
  vtMain_->OnNodeClick = [this](vcl::TObject*, const grid::THitInfo& hit) {
    // A click that hits no node leaves the selection unchanged.
    if (hit.HitNode != nullptr) ClickRow(static_cast<int>(hit.HitNode->Index));
  };
}

// Only stores the data; the nodes are made in FormShow.
void TfrmSelectDwdjxx::SetRows(int count, RowTexts texts) {
  count_ = count;
  texts_ = std::move(texts);
}

void TfrmSelectDwdjxx::FormShow(vcl::TObject* sender) {
  dialogs::Tfrm_CustomDlgNew::FormShow(sender);
  // The width is set before the buttons are placed, since their position is worked out from
  // Width().
  SetWidth(kDialogWidth);
  PlaceButtonPair(*btnOK, *btnCancel, Width());
  rtl::UpdateScope update(*vtMain_);
  vtMain_->Clear();
  for (int row = 0; row < count_; ++row) {
    grid::PVirtualNode node = vtMain_->AddChild(nullptr);
    vtMain_->SetCheckType(node, grid::ctRadioButton);
    // The first row starts ticked, so OK without a click gives index 0. With a count of 0 nothing
    // is ticked.
    vtMain_->SetCheckState(node, row == 0 ? grid::csCheckedNormal : grid::csUncheckedNormal);
  }
}

// Walks the top-level nodes and sets every state, so the clicked row is the only one left ticked.
// A row number outside the list would untick them all.
void TfrmSelectDwdjxx::ClickRow(int row) {
  int index = 0;
  for (grid::PVirtualNode node = vtMain_->GetFirst(); node != nullptr; node = vtMain_->GetNextSibling(node), ++index) {
    vtMain_->SetCheckState(node, index == row ? grid::csCheckedNormal : grid::csUncheckedNormal);
  }
  vtMain_->Invalidate();
}

void TfrmSelectDwdjxx::btnOKClick(vcl::TObject*) {
  btnOK->SetEnabled(false);
  SetEnabled(false);
  int index = 0;
  // Reset first so that an earlier choice cannot survive when no row is ticked. The dialog still
  // closes with mrOk then, which is why ChooseRegistration also tests for a negative index.
  chosen_ = -1;
  for (grid::PVirtualNode node = vtMain_->GetFirst(); node != nullptr; node = vtMain_->GetNextSibling(node), ++index) {
    if (vtMain_->CheckState(node) == grid::csCheckedNormal) {
      chosen_ = index;
      break;
    }
  }
  SetModalResult(vcl::mrOk);
  btnOK->SetEnabled(true);
  SetEnabled(true);
}

void TfrmSelectDwdjxx::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

// index is written only on confirmation; after a cancel or an empty choice the caller's value is
// untouched.
bool ChooseRegistration(int count, const std::function<rtl::ComPtr<common::IDjxxItem>(int)>& registration,
                        int& index) {
  auto company = common::GetIKjywrInfo();
  const std::string code = company->GetKjywrbm();
  const std::string name = company->GetKjywrmc();
  return RunOwnedDialog<TfrmSelectDwdjxx>([&](TfrmSelectDwdjxx& dialog) {
    // The company code and name are the same for each row, so they are read once and copied into
    // the callback. registration is captured by reference, which holds because it outlives the
    // modal dialog.
    dialog.SetRows(count, [&registration, code, name](int row, int column) -> std::string {
      rtl::ComPtr<common::IDjxxItem> item = registration(row);
      // A missing item gives blank cells instead of a null dereference.
      if (!item) return {};
      switch (column) {
        case 1: return code;
        case 2: return name;
        case 3: return item->GetZgswjgMc();
        case 4: return item->GetZgswksMc();
        // Serves column 5, the last one; column 0 never reaches this callback.
        default: return PayerStatusName(item->GetJfrztDm());
      }
    });
    if (dialog.ShowModal() != vcl::mrOk || dialog.ChosenIndex() < 0) return false;
    index = dialog.ChosenIndex();
    return true;
  });
}

// Each item is rewrapped as the common IDjxxItem interface, so the dialog code need not know which
// collection the rows come from.
bool SelectDwdjxx(common::IDwdjxxItems& registrations, int& index) {
  return ChooseRegistration(
      registrations.GetCount(),
      [&registrations](int row) { return rtl::ComPtr<common::IDjxxItem>(registrations.GetDwdjxxItem(row).Get()); },
      index);
}

bool SelectCjdwdjxx(common::IGcxmdjxxItems& registrations, int& index) {
  return ChooseRegistration(
      registrations.GetCount(),
      [&registrations](int row) { return rtl::ComPtr<common::IDjxxItem>(registrations.GetGcxmdjxxItem(row).Get()); },
      index);
}

}  // namespace velquor
