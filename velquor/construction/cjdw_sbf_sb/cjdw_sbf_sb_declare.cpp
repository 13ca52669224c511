// Declaring in TFrmCjdwSbfSb: the ticked items grouped by tax office, refused when a declaration holds
// two project numbers, confirmed, sent and followed under the progress window, reported, then the items
// fetched again.

#include <algorithm>
#include <cstdint>

#include "common/delay.h"
#include "common/service_accessors.h"
#include "velquor/construction/cjdw_sbf_sb/cjdw_declarations.h"
#include "velquor/construction/cjdw_sbf_sb/cjdw_sbf_sb_jg_dialog.h"
#include "velquor/construction/cjdw_sbf_sb/cjdw_sbf_sb_qr_dialog.h"
#include "velquor/construction/cjdw_sbf_sb/cjdw_sbf_sb_view.h"
#include "velquor/construction/cjdw_sbf_sb/cjdw_submission.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/core/payment_names.h"
#include "velquor/core/progress_display.h"

namespace velquor {

namespace {

constexpr int64_t kStepsPerDeclaration = kCjdwResultPasses + 1;
constexpr char kSeveralProjects[] = "单笔只能申报一个工程项目编号的未申报信息，请核对后重新提交。";

// n × 91 in 64 bits, held within the progress window's range.
int32_t ProgressMaximum(size_t declarations) {
  const int64_t steps = static_cast<int64_t>(declarations) * kStepsPerDeclaration;
  return static_cast<int32_t>(std::min<int64_t>(steps, INT32_MAX));
}

}  // namespace

void TFrmCjdwSbfSb::btnTjsbClick(vcl::TObject*) {
  RunGuarded("TFrmCjdwSbfSb.btnTjsbClick", [this] { Declare(); });
}

void TFrmCjdwSbfSb::Declare() {
  nlohmann::json declarations = BuildCjdwDeclarations(items_, TickedPositions(), TaxOfficeName);
  if (declarations.empty()) return;
  if (HoldsSeveralProjects(declarations)) {
    common::GetIUIService()->ShowWarning(kSeveralProjects, 0);
    return;
  }
  if (!ShowCjdwSbfSbConfirm(declarations)) return;
  {
    ProgressDisplay progress("正在提交申报", ProgressMaximum(declarations.size()));
    if (progress.View() != nullptr) progress.View()->SetPosition(0);
    int quitCode = 0;
    common::ProcessPendingMessages(quitCode);
    SubmitCjdwDeclarations(*common::GetICjdwSbfSbIntf(), common::GetIKjywrInfo()->GetDjxh(), declarations,
                           progress.View());
  }
  ShowCjdwSbfSbResult(declarations);
  Download();
}

}  // namespace velquor
