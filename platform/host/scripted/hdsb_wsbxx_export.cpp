// The declaration manager's export of undeclared items: a caption row and one row per item, written into
// the first sheet of the workbook at the path (the view has copied the summary template there).

#include <array>
#include <exception>
#include <memory>
#include <string>

#include "host/scripted/item_text.h"
#include "host/scripted/scripted_hdsb_mgr.h"
#include "office/sheet.h"
#include "office/workbook.h"

namespace host {

namespace {

constexpr std::array<const char*, 16> kWsbxxCaptions = {
    "序号",     "单位编号", "征集通知流水号", "费款所属期起", "费款所属期止", "缴费人数", "缴费工资合计", "缴费基数",
    "费率",     "应缴费额", "减免金额",       "应补（退）费额", "险种类型",   "征收项目", "数据来源",     "备注"};

void WriteItem(office::Sheet& sheet, int row, IRcsbMx& item) {
  int col = 0;
  auto text = [&](void (IRcsbMx::*getter)(std::string&)) { sheet.SetCellText(col++, row, MxText(item, getter)); };
  auto number = [&](double value) { sheet.SetCellNumber(col++, row, value); };
  number(row);
  text(&IRcsbMx::GetDwbh);
  text(&IRcsbMx::GetZjtzlsh);
  text(&IRcsbMx::GetSsqq);
  text(&IRcsbMx::GetSsqz);
  number(item.GetJfrs());
  number(item.GetZggzze());
  number(item.GetJfjs());
  number(item.GetFl());
  number(item.GetZje());
  number(item.GetJmfe());
  number(item.GetYbtfe());
  text(&IRcsbMx::GetXzlxDm);
  text(&IRcsbMx::GetZsxmDm);
  text(&IRcsbMx::GetSjly);
  text(&IRcsbMx::GetBz);
}

// False with the reason when the workbook cannot be read or written.
bool WriteWsbxx(const std::string& file, IRcsbMxItems* items, std::string& error) {
  try {
    std::unique_ptr<office::Workbook> book = office::OpenWorkbook(file, error);
    if (book == nullptr) return false;
    office::Sheet* sheet = book->SheetCount() > 0 ? book->GetSheet(0) : book->AddSheet("Sheet1");
    office::CellFormat caption;
    caption.bold = true;
    for (size_t col = 0; col < kWsbxxCaptions.size(); ++col) {
      sheet->SetCellText(static_cast<int>(col), 0, kWsbxxCaptions[col]);
      sheet->SetCellFormat(static_cast<int>(col), 0, caption);
    }
    const int32_t count = items != nullptr ? items->GetCount() : 0;
    for (int32_t index = 0; index < count; ++index) WriteItem(*sheet, index + 1, *items->GetItem(index));
    return book->SaveAs(file, error);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace

bool ScriptedHdsbMgr::ExportWsbxx(const std::string& file, IRcsbMxItems* items, int32_t kind) {
  const nlohmann::json size = items != nullptr ? nlohmann::json(items->GetCount()) : nlohmann::json();
  if (!script_.AnswerFlag("ExportWsbxx", {file, size, kind})) return false;
  std::string error;
  if (WriteWsbxx(file, items, error)) return true;
  script_.SetLastError(error);
  return false;
}

}  // namespace host
