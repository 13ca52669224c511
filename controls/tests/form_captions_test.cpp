// Every form layout, read with the standard and the kit's classes, rendered to bin/forms/ and measured at
// the house font: each caption fits the room its control leaves for text, and each fold toggle of a
// header reads as a link. The layouts' widths were set against another font, so a caption that fitted
// there may be cut here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/register_grid_classes.h"
#include "controls/nuv_check_box.h"
#include "controls/nuv_speed_button.h"
#include "controls/png_image_button.h"
#include "controls/register_control_kit_classes.h"
#include "rtl/class_ref.h"
#include "rtl/text_split.h"
#include "vcl/graphics/canvas.h"
#include "vcl/controls/check_box.h"
#include "vcl/controls/form.h"
#include "vcl/graphics/form_renderer.h"
#include "vcl/controls/label.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_library.h"
#include "vcl/layout/standard_classes.h"
#include "vcl/graphics/surface.h"

namespace controls {
namespace {

// The form classes whose layouts are written as "inherited", with the class they derive from.
const std::map<std::string, std::string> kDerivedForms = {
    {"TFrmCountDown", "TfrmBase"},
    {"TFrmBz", "Tfrm_CustomedDlg"},
    {"TFrmHBsbDjs", "Tfrm_CustomedDlg"},
    {"TFrmSbfcfsbSjck", "Tfrm_CustomedDlg"},
    {"TfrmFpsbCwjl", "Tfrm_CustomedDlg"},
    {"TfrmFpsbExport", "Tfrm_CustomedDlg"},
    {"TFrmKdjyexx", "Tfrm_CustomedDlg"},
    {"TFrmKjsbjf", "Tfrm_CustomedDlg"},
    {"TFrmKjsbjfQr", "Tfrm_CustomedDlg"},
    {"TFrmKjsbjfResult", "Tfrm_CustomedDlg"},
    {"TFrmHdsbfsqr", "Tfrm_CustomedDlg"},
    {"TFrmDjs", "Tfrm_CustomedDlg"},
    {"TFrmHdsbMx", "Tfrm_CustomedDlg"},
    {"TFrmHdsbsbjl", "Tfrm_PageViewBase"},
    {"TFrmJssbSbjl", "Tfrm_PageViewBase"},
    {"TFrmSbpkqkcx", "Tfrm_PageViewBase"},
    {"TFrmSbjftzddy", "Tfrm_PageViewBase"},
    {"TFrmDwJfzmDy", "Tfrm_PageViewBase"},
    {"TFrmZgfpsbjlMx", "TFrmPageDlgBase"},
    {"TfrmHdsbryxx", "TFrmPageDlgBase"},
    {"TFrmAllYclZgmx", "TFrmPageDlgBase"},
    {"TFrmHjConfirm", "Tfrm_CustomedDlg"},
    {"TFrmInputYhzhzh", "Tfrm_CustomedDlg"},
    {"TFrmJkfsXz", "Tfrm_CustomedDlg"},
    {"TFrmJkqr", "Tfrm_CustomedDlg"},
    {"TFrmJksbDetail", "Tfrm_CustomedDlg"},
    {"TFrmMultiDzsphm", "Tfrm_CustomedDlg"},
    {"TFrmSelectSfxy", "Tfrm_CustomedDlg"},
    {"TFrmSelectSbrqqz", "Tfrm_CustomedDlg"},
    {"TfrmEditDwckzh", "Tfrm_CustomedDlg"},
    {"TfrmViewDwckzh", "Tfrm_CustomedDlg"},
    {"Tfrm_CancelDwckzh", "Tfrm_CustomedDlg"},
    {"TfrmDwdpkqcRng", "Tfrm_CustomedDlg"},
    {"TFrmNewSfxy", "Tfrm_CustomedDlg"},
    {"TFrmSelectNjbz", "Tfrm_CustomedDlg"},
    {"TfrmSqxys", "Tfrm_CustomedDlg"},
    {"TFrmYhjkpzMx", "Tfrm_CustomedDlg"},
    {"TFrmBankPayment", "Tfrm_PageViewBase"},
    {"TFrmSetDefaultSfxy", "Tfrm_CustomedDlg"},
    {"TFrmYljkcgqr", "Tfrm_CustomedDlg"},
    {"TFrmMsgDlg", "Tfrm_CustomedDlg"},
    {"TFrmPageDlgBase", "Tfrm_CustomedDlg"},
    {"TFrmSecurity", "Tfrm_CustomedDlg"},
    {"TFrmSwitchArea", "Tfrm_CustomedDlg"},
    {"TfrmSelectRy", "Tfrm_CustomedDlg"},
    {"TFrmGroupMgr", "Tfrm_CustomedDlg"},
    {"TfrmEditGroup", "Tfrm_CustomedDlg"},
    {"TFrmSelectQznImportTemplate", "Tfrm_CustomedDlg"},
    {"Tfrm_SelectSbfFzchJc", "Tfrm_CustomedDlg"},
    {"TfrmYgcbxxMx", "Tfrm_CustomedDlg"},
    {"TfrmZgcbdjxxcx", "Tfrm_PageViewBase"},
    {"TfrmYgcbxx", "Tfrm_PageViewBase"},
    {"TFrmZgjfdjMain", "Tfrm_PageViewBase"},
    {"TFrmZgjfdjjl", "Tfrm_PageViewBase"},
    {"TFrmZgjfdjjlzgmx", "Tfrm_PageViewBase"},
    {"TFrmZgjfdjjlxzmx", "Tfrm_PageViewBase"},
    {"TfrmNjfgz_rc_ary", "Tfrm_PageViewBase"},
    {"TfrmNjfgz_rc_axz", "Tfrm_PageViewBase"},
    {"TfrmNjfgz_sbjl", "Tfrm_PageViewBase"},
    {"TFrmZgjfdjJy", "Tfrm_CustomedDlg"},
    {"TFrmZgfjdjCx", "TFrmZgjfdjJy"},
    {"TFrmZgjfdjCk", "Tfrm_CustomedDlg"},
    {"TfrmSelectDwdjxx", "Tfrm_CustomDlgNew"},
    {"TfrmDwcbjfxxgl_jcglqr", "Tfrm_CustomedDlg"},
    {"TfrmDwcbjfxxgl_jcgljg", "Tfrm_CustomedDlg"},
    {"TfrmDwcbjfxxgl_ck", "Tfrm_CustomedDlg"},
    {"TfrmDwcbjfxxgl_xz", "Tfrm_CustomedDlg"},
    {"TfrmCjdwcbjfxxgl_jcglqr", "Tfrm_CustomedDlg"},
    {"TfrmCjdwcbjfxxgl_jcgljg", "Tfrm_CustomedDlg"},
    {"TfrmCjdwcbjfxxgl_xq", "Tfrm_CustomedDlg"},
    {"TfrmCjdwcbjfxxgl_ck31", "Tfrm_CustomedDlg"},
    {"TfrmCjdwcbjfxxgl_xz", "Tfrm_CustomedDlg"},
    {"TfrmCjdwcbjfxxgl_xz31", "Tfrm_CustomedDlg"},
    {"TFrmZgjfdjZy", "Tfrm_CustomedDlg"},
    {"Tfrm_ShowDetailList", "Tfrm_CustomedDlg"},
    {"TfrmUserMgr_add", "TfrmUserMgrDlg"},
    {"TfrmUserMgr_edit", "TfrmUserMgrDlg"},
    {"TfrmUserMgrDlg", "Tfrm_CustomedDlg"},
    {"Tfrm_CustomedDlg", "Tfrm_DlgBase"},
    {"Tfrm_CustomEx", "Tfrm_Custom"},
    {"TfrmCompSetup", "Tfrm_CustomEx"},
    {"TfrmCompInfo_ptqy", "Tfrm_CustomEx"},
    {"Tfrm_TaxInfoMgr", "Tfrm_CustomEx"},
    {"TfrmLoginPwdSetup", "Tfrm_CustomEx"},
    {"TfrmSBPwdSetup", "Tfrm_CustomEx"},
    {"TfrmCompMgr", "Tfrm_CustomDlgNew"},
    {"TfrmCompMgrMerge", "TfrmCompMgr"},
    {"TfrmLogin", "Tfrm_CustomDlgNew"},
    {"TfrmMsgInfo", "Tfrm_CustomDlgNew"},
    {"TfrmMsgList", "Tfrm_CustomDlgNew"},
    {"TfrmRegister", "Tfrm_CustomDlgNew"},
    {"TfrmResetPwd", "Tfrm_CustomDlgNew"},
    {"TfrmSelectCompany", "Tfrm_CustomDlgNew"},
    {"TfrmSelectCompanyDw", "Tfrm_CustomDlgNew"},
    {"TfrmSelectDwlx", "Tfrm_CustomDlgNew"},
    {"TfrmValidateSBMM", "Tfrm_CustomDlgNew"},
    {"TFrmGldjDxyzm", "Tfrm_CustomDlgNew"},
    {"TfrmUploadAdjust", "Tfrm_CustomDlgNew"},
    {"TfrmViewAdjustFiles", "Tfrm_CustomDlgNew"},
    {"TfrmDwtfsqgl", "Tfrm_PageViewBase"},
    {"TFrmSelectSbjbjgDwbh", "Tfrm_CustomedDlg"},
    {"TFrmSelectZgdjxx", "Tfrm_CustomedDlg"},
    {"TFrmTjdjyzg", "Tfrm_CustomedDlg"},
    {"Tfrm_CorrectAccount", "Tfrm_CustomedDlg"},
    {"TFrmTdfsqjlCx", "Tfrm_PageViewBase"},
    {"TFrmTdfsqjlMx", "TFrmPageDlgBase"},
    {"TfrmViewDwtfsq", "Tfrm_CustomedDlg"},
    {"TfrmNewDwtfsq", "Tfrm_CustomedDlg"},
    {"TfrmXztfzh", "Tfrm_CustomedDlg"},
    {"TFrmFbzlsc", "Tfrm_CustomedDlg"},
    {"TFrmTfsqSuccess32", "Tfrm_CustomedDlg"},
    {"TfrmAppendDwlb", "Tfrm_CustomDlgNew"},
    {"TfrmDwtjResult", "Tfrm_CustomDlgNew"},
    {"TfrmEditBsryxx", "Tfrm_CustomDlgNew"},
    {"TfrmYrdwcbjfxxgl", "TCbjfxxglPage"},
    {"TfrmCjdwcbjfxxgl", "TCbjfxxglPage"},
    {"TCbjfglResultDlg", "Tfrm_CustomedDlg"},
    {"TfrmYrdwcbjfxxgl_jg", "TCbjfglResultDlg"},
    {"TfrmCjdwcbjfxxgl_jg", "TCbjfglResultDlg"},
    {"TCbjfglDetailDlg", "Tfrm_CustomedDlg"},
    {"TfrmYrdwcbjfxxgl_ck", "TCbjfglDetailDlg"},
    {"TfrmCjdwcbjfxxgl_ck", "TCbjfglDetailDlg"},
    {"TfrmGldjTjshcl", "Tfrm_CustomDlgNew"},
    {"TfrmViewGldjResult", "Tfrm_CustomDlgNew"},
    {"TfrmLoginHint", "TfrmBaseEx"},
    {"TfrmSyspzxx", "TfrmBaseEx"},
    {"TFrmSysInit", "Tfrm_CustomedDlg"},
    {"Tfrm_MsgDlg", "TfrmBaseEx"},
    {"Tfrm_MsgDlgRich", "Tfrm_MsgDlg"},
    {"TFrmCfcbdjMx", "Tfrm_CustomedDlg"},
    {"TFrmCfcbdjQr", "Tfrm_PageViewBase"},
    {"TFrmCjdwSbfSbJg", "Tfrm_CustomedDlg"},
    {"TFrmCjdwSbfSbJl", "Tfrm_PageViewBase"},
    {"TFrmCjdwcbdjxxCx", "Tfrm_PageViewBase"},
    {"TFrmCjdwSbfSbJlMx", "Tfrm_CustomedDlg"},
    {"TFrmCjdwSbfSbQr", "Tfrm_CustomedDlg"},
    {"TFrmConflictJfgz", "TFrmPageDlgBase"},
    {"TFrmTzjfYgxx", "Tfrm_PageViewBase"},
    {"TFrmYgcbxxJsqkCx", "Tfrm_PageViewBase"},
    {"TFrmZxzxWeb", "Tfrm_CustomDlgNew"},
    {"TFrmZyshxSbJlMx", "Tfrm_CustomedDlg"},
    {"TfrmZyshxXz", "Tfrm_CustomedDlg"},
    {"TfrmZyshxSbqr", "Tfrm_CustomedDlg"},
    {"TfrmZyshxSbjg", "Tfrm_CustomedDlg"},
    {"TFrmZyshxSbJl", "Tfrm_PageViewBase"},
    {"TFrmZyshxCbdjxxCx", "Tfrm_PageViewBase"},
    {"TFrmZjxxlr", "Tfrm_PageViewBase"},
    {"TFrmZjxxDetail", "Tfrm_CustomedDlg"},
    {"TfrmCbdjInputDwbh", "Tfrm_CustomedDlg"},
    {"TfrmDownloadSbmx", "Tfrm_CustomedDlg"},
    {"TfrmDwcbxxcx", "Tfrm_PageViewBase"},
    {"TfrmNjfgzDglr_rc_ary", "Tfrm_CustomedDlg"},
    {"TfrmNjfgzDglr_rc_axz", "Tfrm_CustomedDlg"},
    {"TfrmNjfgzFy4403", "Tfrm_CustomedDlg"},
    {"TfrmNjfgzHint_ryxz", "TfrmBaseEx"},
    {"TfrmNjfgz_cwjl", "Tfrm_CustomedDlg"},
    {"TfrmNjfgz_pltj_rc", "Tfrm_CustomedDlg"},
    {"TfrmNjfgz_plxg", "Tfrm_CustomedDlg"},
    {"TfrmNjfgz_sbjlmx", "Tfrm_PageViewBase"},
    {"TfrmSbmxcx", "Tfrm_PageViewBase"},
    {"TfrmSwjgSwitch", "Tfrm_CustomDlgNew"},
    {"Tfrm_SetShortcut", "Tfrm_CustomedDlg"},
    {"TfrmJfjlcx", "Tfrm_PageViewBase"},
    {"TFrmSbfYjxxcx", "Tfrm_PageViewBase"},
    {"TFrmSbfDzxxCx", "Tfrm_PageViewBase"},
    {"TfrmYgjsgzcxView", "Tfrm_PageViewBase"},
    {"TfrmNjfgz_nd_ary", "Tfrm_PageViewBase"},
    {"TfrmNjfgztz_nd_ary", "Tfrm_PageViewBase"},
    {"TfrmNjfgz_syfqe_ary", "Tfrm_PageViewBase"},
    {"TfrmNjfgz_syfqe_axz", "Tfrm_PageViewBase"},
    {"TfrmNjfgzDglr_nd_ary", "Tfrm_CustomedDlg"},
    {"TfrmNjfgztzDglr_nd_ary", "Tfrm_CustomedDlg"},
    {"TfrmNjfgzDglr_syfqe_ary", "Tfrm_CustomedDlg"},
    {"TfrmNjfgzDglr_syfqe_axz", "Tfrm_CustomedDlg"},
    {"TfrmNjfgz_pltj_nd", "Tfrm_CustomedDlg"},
    {"TfrmNjfgz_nd_axz", "Tfrm_PageViewBase"},
    {"TfrmNjfgzDglr_nd_axz", "Tfrm_CustomedDlg"},
    {"TfrmNjfgztz_nd_axz", "Tfrm_PageViewBase"},
    {"TfrmNjfgztzDglr_nd_axz", "Tfrm_CustomedDlg"},
    {"TfrmNjfgztz_SelectSxnd", "Tfrm_CustomedDlg"},
    {"TfrmNjfgztz_SelectSxnd32", "Tfrm_CustomedDlg"},
    {"TfrmTxzggz_selnd", "Tfrm_CustomedDlg"},
    {"TfrmTxzggz_dglr", "Tfrm_CustomedDlg"},
    {"TfrmTxzggz", "Tfrm_PageViewBase"},
    {"Tfrm_XcbygGzsb", "Tfrm_PageViewBase"},
    {"TfrmTxzggz_sbjlmx", "Tfrm_PageViewBase"},
    {"TfrmJfgz_Nd_3300_TZ", "Tfrm_PageViewBase"},
    {"TfrmJfgz_Nd_3300_RYXQ", "TFrmPageDlgBase"},
    {"TfrmJfgz_Nd_Zjnb", "Tfrm_PageViewBase"},
    {"Tfrm_Dwgzzesb", "Tfrm_PageViewBase"},
    {"Tfrm_DwgzzeEdit", "Tfrm_CustomedDlg"},
    {"Tfrm_Dwgzzesbjg", "Tfrm_CustomedDlg"},
    {"Tfrm_Dwgzzesbjl", "Tfrm_PageViewBase"},
    {"Tfrm_Dwgzzesbmx", "Tfrm_PageViewBase"},
    {"TfrmJxyltxj_xz", "Tfrm_CustomedDlg"},
    {"Tfrm_dbsxMessage", "Tfrm_CustomedDlg"},
    {"TCachedListDlg", "Tfrm_CustomedDlg"},
    {"TFrmLtxryxx", "TCachedListDlg"},
    {"TFrmPksb4403", "TCachedListDlg"},
    {"TReminderDetailDlg", "Tfrm_CustomedDlg"},
    {"TFrmYgcbrytlsbBgxx", "TReminderDetailDlg"},
    {"TFrmDwztdbxx", "TReminderDetailDlg"},
    {"Tfrm_DwzgCbdjxxJsqkcx", "Tfrm_PageViewBase"},
    {"TFrmWszmDyfsxz", "Tfrm_CustomedDlg"},
    {"TfrmYzfWszmXx", "Tfrm_CustomedDlg"},
    {"TfrmSswszmcy", "Tfrm_PageViewBase"},
    {"TfrmDzwsqrs", "Tfrm_CustomDlgNew"},
    {"TFrmDzwssdCx", "Tfrm_PageViewBase"},
    {"TFrmDzjfpzDyjl", "Tfrm_PageViewBase"},
    {"TFrmDzjksdy32", "Tfrm_PageViewBase"},
};

// Stand-ins for the form classes, enough for the layout library to find each one's ancestors.
class FormClasses {
public:
  const rtl::ClassRef& Of(const std::string& name) {
    auto found = classes_.find(name);
    if (found != classes_.end()) return *found->second;
    auto parent = kDerivedForms.find(name);
    const rtl::ClassRef* base = parent == kDerivedForms.end() ? &vcl::TForm::StaticClass() : &Of(parent->second);
    // The base was looked up first, so it already exists when the derived class is built with a
    // pointer to it.
    return *classes_.emplace(name, std::make_unique<rtl::ClassRef>(name, base)).first->second;
  }

private:
  // Entries are not removed, and each ClassRef sits behind its own pointer, so references handed
  // out by Of and base pointers stay good for as long as this object lives.
  std::map<std::string, std::unique_ptr<rtl::ClassRef>> classes_;
};

// The forms' handlers live in their classes, which the stand-ins lack.
void DropHandlers(vcl::LayoutObject& object) {
  // A property counts as a handler when its path starts with "On" followed by a capital: "OnClick"
  // goes, while a name such as "Only" stays. The length test comes first because the third
  // character is read.
  std::erase_if(object.properties, [](const vcl::LayoutProperty& p) {
    // The cast is needed because isupper is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    return p.path.size() > 2 && p.path.starts_with("On") && std::isupper(static_cast<unsigned char>(p.path[2]));
  });
  // Handlers are set on nested controls too, so the whole tree is walked.
  for (vcl::LayoutObject& child : object.children) DropHandlers(child);
}

// The width a control leaves for its caption, as it paints it; none for a control that grows to its text.
std::optional<int> CaptionRoom(const vcl::TControl& control) {
  // The casts are tried from top to bottom and the first match decides, so where one class derives
  // from another the more special one has to come first.
  if (auto* label = dynamic_cast<const vcl::TCustomLabel*>(&control)) {
    // A label that sizes itself or wraps has no fixed width to overrun, so it's left out of the
    // measurement.
    if (label->AutoSize() || label->WordWrap()) return std::nullopt;
    return control.Width();
  }
  if (auto* box = dynamic_cast<const TNuvCheckBox*>(&control)) {
    // The room depends on the box's own thumb and icon space, so it's asked of the control and not
    // fixed here.
    return control.Width() - box->ThumbWidth() - box->IconSpace() - 2;
  }
  // The three numbers add up to 18, so a check box 100 wide leaves 82 pixels for its caption. They
  // must follow the painting code if that changes.
  if (dynamic_cast<const vcl::TCustomCheckBox*>(&control)) return control.Width() - 13 - 1 - 4;
  if (dynamic_cast<const TNuvSpeedButton*>(&control)) return control.Width() - 2;
  if (dynamic_cast<const TPNGImageButtonEx*>(&control)) return control.Width() - 4;
  // Other kinds of control are not measured, so a cut caption on one of them goes unreported. A
  // new captioned class needs its own case above.
  return std::nullopt;
}

// Walks the tree of controls and appends a line for each caption that is too wide. Findings are
// gathered and not asserted here, so one run can report the cut captions of many forms together.
void CollectCutCaptions(const vcl::TWinControl& parent, const std::string& file, std::vector<std::string>& cut) {
  // The canvas serves to measure text and nothing is painted on it, so a surface of one pixel is
  // enough.
  vcl::Surface scratch(1, 1);
  vcl::TCanvas canvas(scratch);
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const vcl::TControl& control = *parent.Controls(i);
    std::optional<int> room = CaptionRoom(control);
    if (room && !control.Caption().empty()) {
      // Widths depend on the font, so each control's own font is set before its caption is
      // measured.
      canvas.Font().Assign(control.Font());
      int width = 0;
      for (const std::string& line : rtl::SplitLines(control.Caption())) {
        // The widest line counts: lines of 40 and 60 pixels need room for 60. The height of
        // several lines isn't checked.
        width = std::max(width, canvas.TextWidth(line));
      }
      // A text exactly as wide as its room still fits.
      if (width > *room) {
        cut.push_back(file + " " + control.Name() + " '" + control.Caption() + "': " + std::to_string(width) +
                      " px of text in " + std::to_string(*room));
      }
    }
    // The descent doesn't depend on the parent's own caption or visibility, so controls on hidden
    // pages are measured too.
    if (auto* inner = dynamic_cast<const vcl::TWinControl*>(&control)) CollectCutCaptions(*inner, file, cut);
  }
}

// The header's fold toggle reads as a link, in the house's link blue (RGB 66,133,244).
void CollectPlainFoldToggles(const vcl::TWinControl& parent, const std::string& file, std::vector<std::string>& plain) {
  // A TColor keeps blue in the high byte and red in the low one: 244 * 65536 + 133 * 256 + 66 =
  // 16024898.
  constexpr vcl::TColor kLinkBlue = 16024898;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const vcl::TControl& control = *parent.Controls(i);
    // The toggle is known by its caption alone, in either of its two states. If the wording
    // changes in the layouts, it must change here and in CollectCrowdedControls, or the toggles
    // drop out of both checks unnoticed.
    const bool toggle = control.Caption() == "收起查询条件" || control.Caption() == "展开查询条件";
    if (toggle && control.Font().Color() != kLinkBlue) plain.push_back(file + " " + control.Name());
    if (auto* inner = dynamic_cast<const vcl::TWinControl*>(&control)) CollectPlainFoldToggles(*inner, file, plain);
  }
}

// A view laid out wider than the 1366 pixels it is shown in: a fold toggle's text or a button that keeps
// its design place runs into the header frame (8 pixels in from the panel's edge) or past the panel.
constexpr int kShownViewWidth = 1366;
// One more than the frame's distance from the edge. In a panel 1366 wide, ink may end at 1357 at
// the latest.
constexpr int kEdgeRoom = 9;

// Where the control's ink ends: a left-aligned label's text may end before its box does.
int InkRight(const vcl::TControl& control) {
  const auto* label = dynamic_cast<const vcl::TCustomLabel*>(&control);
  // Testing for null first lets controls that aren't labels leave here with their full box, and
  // makes label usable in the second test. Labels aligned otherwise also count with their full
  // box, since their text needn't start at the left.
  if (label == nullptr || label->Alignment() != vcl::taLeftJustify) return control.Left() + control.Width();
  vcl::Surface scratch(1, 1);
  vcl::TCanvas canvas(scratch);
  canvas.Font().Assign(control.Font());
  // The smaller width wins because text beyond the box isn't counted. A label at 1200 that is 200
  // wide ends at 1280 with 80 pixels of text, and at 1400 with 260.
  return control.Left() + std::min(control.Width(), canvas.TextWidth(control.Caption()));
}

// Reports toggles and speed buttons that end too near the right edge of their direct parent, whose
// client width is the measure, not the form's. The form must already have been narrowed to the
// shown width; at design width the check would say nothing about the view as shown.
void CollectCrowdedControls(const vcl::TWinControl& parent, const std::string& file,
                            std::vector<std::string>& crowded) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const vcl::TControl& control = *parent.Controls(i);
    const bool toggle = control.Caption() == "收起查询条件" || control.Caption() == "展开查询条件";
    const bool button = dynamic_cast<const TNuvSpeedButton*>(&control) != nullptr;
    // Hidden controls are passed over here, unlike in the caption check, since they can't collide
    // with the frame while hidden.
    if (control.Visible() && (toggle || button) && InkRight(control) > parent.ClientWidth() - kEdgeRoom) {
      crowded.push_back(file + " " + control.Name() + ": ends at " + std::to_string(InkRight(control)) + " in " +
                        std::to_string(parent.ClientWidth()));
    }
    if (auto* inner = dynamic_cast<const vcl::TWinControl*>(&control)) CollectCrowdedControls(*inner, file, crowded);
  }
}

// Each layout is applied to a fresh plain form, measured at its design width, narrowed if it's too
// wide for the view, and then saved as a picture. The expectations on the gathered lists come
// after the loop, so the first bad caption doesn't hide those in later files.
TEST(FormCaptionsTest, EveryCaptionFitsItsControlAtTheHouseFont) {
  rtl::ClassRegistry registry;
  // The three registrations come before the loop because ApplyLayout creates controls by class
  // name from this registry.
  vcl::RegisterStandardClasses(registry);
  RegisterControlKitClasses(registry);
  grid::RegisterGridClasses(registry);
  vcl::LayoutLibrary library(M7_SOURCE_DIR "/resources/forms");
  FormClasses classes;
  std::vector<std::string> cut;
  std::vector<std::string> plainToggles;
  std::vector<std::string> crowded;
  int forms = 0;
  // The order of a directory iterator is unspecified, so the lines in the reports may come in a
  // different order on another machine.
  for (const auto& entry : std::filesystem::directory_iterator(library.Folder())) {
    if (entry.path().extension() != ".lay") continue;
    const std::string file = entry.path().filename().string();
    // Adds the file's name to a failure inside the loop, which otherwise wouldn't say which layout
    // was being read.
    SCOPED_TRACE(file);
    // The library is asked by class name, which is the file's name with a leading T: frmLogin.lay
    // is looked up as TfrmLogin.
    const std::string className = library.File("T" + entry.path().stem().string())->className;
    std::unique_ptr<vcl::TForm, vcl::Freer> form(vcl::Create<vcl::TForm>(nullptr));
    // The resolved layout is copied, so removing its handlers below doesn't alter what the library
    // holds for forms that derive from this one.
    vcl::LayoutObject layout = *library.Resolve(classes.Of(className));
    // This has to come before ApplyLayout: the target is a plain TForm, which has none of the
    // methods the handler properties name.
    DropHandlers(layout);
    // An exception here ends the whole test, and the remaining files are not looked at. Going on
    // would measure a form that is only partly built.
    ASSERT_NO_THROW(vcl::ApplyLayout(*form, layout, registry, file));
    // Captions are measured before any narrowing, so the room is that of the design width.
    CollectCutCaptions(*form, file, cut);
    CollectPlainFoldToggles(*form, file, plainToggles);
    if (form->ClientWidth() > kShownViewWidth) {
      // Narrowing lets controls that follow the right edge move with it; those that keep their
      // design place are the ones the next check can find. A form of exactly 1366 is neither
      // resized nor checked.
      form->SetClientWidth(kShownViewWidth);
      CollectCrowdedControls(*form, file, crowded);
    }
    // Pictures for a person to look at.
    std::filesystem::create_directories(M7_BIN_DIR "/forms");
    // Saved after the narrowing, so a wide view is pictured at 1366. It's also written before the
    // expectations run, so the pictures are there to look at when a caption fails.
    vcl::RenderToSurface(*form).SavePng(std::string(M7_BIN_DIR "/forms/") + entry.path().stem().string() + ".png");
    ++forms;
  }
  // Without this, a folder with no layouts would leave the three lists empty and the test would
  // pass without having measured anything.
  EXPECT_GT(forms, 0);
  std::string list;
  for (const std::string& line : cut) list += line + "\n";
  // The lines are joined into one message, so a single failure names each cut caption with its
  // file, its control and both widths.
  EXPECT_TRUE(cut.empty()) << "Captions wider than their room:\n" << list;
  std::string toggles;
  for (const std::string& line : plainToggles) toggles += line + "\n";
  EXPECT_TRUE(plainToggles.empty()) << "Fold toggles not in the link blue:\n" << toggles;
  std::string crowdedList;
  for (const std::string& line : crowded) crowdedList += line + "\n";
  EXPECT_TRUE(crowded.empty()) << "Controls at the right edge of a view shown " << kShownViewWidth
                               << " pixels wide:\n" << crowdedList;
}

}  // namespace
}  // namespace controls
