// 导出 of the confirm-and-declare view: the checked rows into a copy of the generic workbook.

#include "controls/nuv_speed_button.h"
#include "velquor/core/guarded_handler.h"
#include "velquor/declaration/checked_rows_export.h"
#include "velquor/declaration/qrsb/qrsb_columns.h"
#include "velquor/declaration/qrsb/qrsb_view.h"

namespace velquor {

void TFrmHdsb_Qrsb::btnExportYclxxClick(vcl::TObject*) {
  RunGuarded("TFrmHdsb_Qrsb.btnExportYclxxClick",
             [this] { ExportCheckedRows(*grid_, QrsbColumnTitles(), items_.Get(), *btnExportYclxx); });
}

}  // namespace velquor
