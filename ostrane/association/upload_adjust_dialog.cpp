/*
 * Runs the upload dialog for the materials of one association row. FormCreate ties one
 * TPicUploadOpt per kind to the panels, FormShow fills them from the row, and UploadClick passes a
 * picked picture to AddPicked, which checks and stores it at once rather than on OK. btnOkClick
 * rebuilds the name lists from the slots in use and closes with mrOk only when each kind has files
 * and the total size fits. UploadAssociationMaterials then copies the lists out.
 */
#include "ostrane/association/upload_adjust_dialog.h"

#include "common/user_messages.h"
#include "controls/brel_panel.h"
#include "controls/nuv_speed_button.h"
#include "forms/frmUploadAdjust_bind.h"
#include "ostrane/association/association_row_text.h"
#include "ostrane/association/materials_file_list.h"
#include "ostrane/association/materials_folder.h"
#include "ostrane/association/materials_open.h"
#include "ostrane/association/materials_store.h"
#include "ostrane/association/materials_template.h"
#include "ostrane/core/form_classes.h"
#include "ostrane/core/ostrane_accessors.h"
#include "vcl/controls/picture_dialogs.h"
#include "win/path.h"

namespace ostrane {

namespace {

constexpr const char* kPictureFilter =
    "All (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|Portable Network Graphics (*.png)|*.png|"
    "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp";

// The upload panel and the four slot panels of each kind, slots in their order.
struct KindPanels {
  const char* upload;
  std::array<const char*, TPicUploadOpt::kSlots> slots;
};
// The names are looked up in the layout at run time, so they must match its components. The
// position in the array decides the slot, which is why kinds 2 and 3 are not in numeric order.
constexpr std::array<KindPanels, 3> kKindPanels{{
    {"BrelPanel3", {"BrelPanel6", "BrelPanel7", "BrelPanel8", "BrelPanel9"}},
    {"BrelPanel4", {"BrelPanel10", "BrelPanel12", "BrelPanel11", "BrelPanel13"}},
    {"BrelPanel5", {"BrelPanel14", "BrelPanel16", "BrelPanel15", "BrelPanel17"}},
}};


// The picture the person picks; "" when cancelled.
std::string ChoosePicture() {
  std::unique_ptr<vcl::TOpenPictureDialog, vcl::Freer> dialog(vcl::Create<vcl::TOpenPictureDialog>(nullptr));
  dialog->SetFilter(kPictureFilter);
  return dialog->Execute() ? dialog->FileName() : std::string();
}

}  // namespace

TfrmUploadAdjust::TfrmUploadAdjust(vcl::TComponent* owner) : Tfrm_CustomDlgNew(owner) {
  forms::BindfrmUploadAdjust(*this);
}

const vcl::TComponentClass& TfrmUploadAdjust::StaticClass() {
  static const vcl::TComponentClass cls =
      vcl::MakeComponentClass<TfrmUploadAdjust>("TfrmUploadAdjust", &dialogs::Tfrm_CustomDlgNew::StaticClass());
  return cls;
}

void TfrmUploadAdjust::LoadLayout() { LoadOstraneLayout(*this); }

// Creates the objects in opts_, which Kind and FormShow dereference, so this has to run before the
// form is shown.
void TfrmUploadAdjust::FormCreate(vcl::TObject* sender) {
  Tfrm_CustomDlgNew::FormCreate(sender);
  // A name that is not found, or that belongs to something other than a TWinControl, gives
  // nullptr.
  auto panel = [this](const char* name) { return dynamic_cast<vcl::TWinControl*>(FindComponent(name)); };
  for (size_t kind = 0; kind < kKindPanels.size(); ++kind) {
    std::array<vcl::TWinControl*, TPicUploadOpt::kSlots> slots{};
    for (size_t i = 0; i < slots.size(); ++i) slots[i] = panel(kKindPanels[kind].slots[i]);
    opts_[kind] = std::make_unique<TPicUploadOpt>(panel(kKindPanels[kind].upload), slots);
    opts_[kind]->OnView = [](const std::string& path) { OpenMaterialFile(path); };
  }
}

void TfrmUploadAdjust::FormShow(vcl::TObject* sender) {
  Tfrm_CustomDlgNew::FormShow(sender);
  for (const MaterialKind& kind : kMaterialKinds) {
    TPicUploadOpt& opt = Kind(kind.number);
    // Cleared first, so that showing the form again does not add the row's names to slots already
    // filled.
    opt.Clear();
    const std::string folder = FolderOf(kind.number);
    for (const std::string& name : SplitFileList(RowText(row, kind.rowKey))) opt.Place(name, folder);
  }
}

// Creates the folder as a side effect, so even a kind without files gets one when the form is
// shown. The row's numbers must be able to name a folder; UploadAssociationMaterials checks that
// before the dialog exists.
std::string TfrmUploadAdjust::FolderOf(int kind) {
  const std::string folder = MaterialFolder(RowText(row, "djxh"), RowText(row, "dwbh"), kind);
  CreateMaterialFolder(folder);
  return folder;
}

// Takes the kind from the Tag of the sender's parent, so one handler can serve the controls of
// several panels. Tags outside 1 to 3 are ignored, which keeps the index kind - 1 used by Kind
// within opts_.
void TfrmUploadAdjust::UploadClick(vcl::TObject* sender) {
  auto* control = dynamic_cast<vcl::TControl*>(sender);
  if (control == nullptr || control->Parent() == nullptr) return;
  const auto kind = static_cast<int>(control->Parent()->Tag());
  if (kind < 1 || kind > 3) return;
  const std::string path = ChoosePicture();
  if (path.empty()) return;
  // A failure while checking or storing ends in an error box, and the dialog stays open with its
  // slots.
  try {
    AddPicked(Kind(kind), path);
  } catch (const std::exception& failure) {
    GetIUIService()->ShowError(failure.what(), 0);
  }
}

// Each check that fails tells the reason and ends the method. The picture is encoded only after
// the slot, existence, name and extension checks, and nothing is stored until the encoding has
// been accepted too.
void TfrmUploadAdjust::AddPicked(TPicUploadOpt& opt, const std::string& path) {
  const std::string name = StoredMaterialName(win::ExtractFileName(path));
  if (!opt.HasFreeSlot()) return common::Inform("最多只能上传4个文件!");
  if (!win::FileExists(path)) return common::Inform("文件未找到:" + path);
  // The name becomes a file of the material folder.
  if (!IsSafeMaterialName(name)) return common::Inform("文件名含有不支持的字符，请修改文件名后再上传！");
  // The name is looked for in the slots of all three kinds, so a name used under kind 1 also
  // blocks an upload under kind 2.
  if (HeldByAnyKind(name)) return common::Inform("文件名[" + name + "]已经存在，请先删除！");
  if (!HasPictureExtension(name)) return common::Inform("文件格式只支持bmp，png，jpeg，jpg !");
  const EncodedPicture picture = EncodePicture(path);
  if (!picture.refusal.empty()) return common::Inform(picture.refusal);
  const std::string folder = FolderOf(opt.Kind());
  StoreMaterial(folder, name, picture.text);
  // The slot is filled only if the stored file is really there, so a slot does not show a name
  // that has no file behind it.
  if (win::FileExists(folder + name)) opt.Place(name, folder);
}

bool TfrmUploadAdjust::HeldByAnyKind(const std::string& name) const {
  for (const auto& opt : opts_) {
    if (opt->Holds(name)) return true;
  }
  return false;
}

void TfrmUploadAdjust::lblDownloadClick(vcl::TObject*) { DownloadAssociationTemplate(); }

// The names belong to this kind alone, while paths grows from call to call for the size check in
// btnOkClick. lists[kind] is set only on success; on failure it keeps its earlier value, though
// paths may already have grown.
bool TfrmUploadAdjust::BuildList(size_t kind, std::vector<std::string>& paths) {
  const std::string label = kMaterialKinds[kind].label;
  std::vector<std::string> names;
  for (const TMaterialSlot* slot : opts_[kind]->SlotsInUse()) {
    if (!win::FileExists(slot->path)) {
      common::Inform("[" + label + "]材料有误：" + "材料[" + slot->fileName + "]丢失！请重新上传!");
      return false;
    }
    names.push_back(slot->fileName);
    paths.push_back(slot->path);
  }
  if (names.empty()) {
    common::Inform("[" + label + "]缺少材料，请上传！");
    return false;
  }
  lists[kind] = JoinFileList(names);
  return true;
}

void TfrmUploadAdjust::btnOkClick(vcl::TObject*) {
  std::vector<std::string> paths;
  // Stops at the first kind with a missing file or no file, so the person gets one message at a
  // time and the dialog stays open.
  for (size_t kind = 0; kind < kMaterialKinds.size(); ++kind) {
    if (!BuildList(kind, paths)) return;
  }
  // The limit applies to the three kinds together, so it can be tested only once the loop has
  // collected the paths. A total equal to the limit still passes.
  if (TotalFileSize(paths) > kMaxMaterialsBytes) {
    return common::Inform("所有材料的总大小不能超过8M,请适当减少相关材料文件大小！");
  }
  SetModalResult(vcl::mrOk);
}

void TfrmUploadAdjust::btnCancelClick(vcl::TObject*) { SetModalResult(vcl::mrCancel); }

// The three output texts are written only after OK; on refusal or cancel they keep what the caller
// had in them.
bool UploadAssociationMaterials(const nlohmann::json& row, std::string& gldjsqb, std::string& yyzz,
                                std::string& shbxdj) {
  // Comes before the dialog is created, because FormShow builds and creates folders from these
  // same numbers.
  if (const std::string refusal = MaterialFolderRefusal(RowText(row, "djxh"), RowText(row, "dwbh")); !refusal.empty()) {
    common::Inform(refusal);
    return false;
  }
  std::unique_ptr<TfrmUploadAdjust, vcl::Freer> dialog(vcl::Create<TfrmUploadAdjust>(nullptr));
  dialog->row = row;
  if (dialog->ShowModal() != vcl::mrOk) return false;
  // The lists live in the dialog, so they are copied before the unique_ptr frees it. Index 0 is
  // kind 1.
  gldjsqb = dialog->lists[0];
  yyzz = dialog->lists[1];
  shbxdj = dialog->lists[2];
  return true;
}

}  // namespace ostrane
