/*
 * Drives the employee declaration view against a scripted manager whose calls land in a journal.
 * The constructor registers the view class and the manager; a test then fills the list with Keep,
 * opens the view with OpenFpsb and reads the outcome through Names and Queries. Lines kept after
 * opening reach the grid only with the next query.
 */
#pragma once
// The batched employee declaration view over the stand-in's kept list, opened as the host opens it.

#include <gtest/gtest.h>

#include "host/scripted/scripted_fpsb.h"
#include "velquor/core/tests/menu_view.h"
#include "velquor/declaration/fpsb/fpsb_view.h"
#include "velquor/declaration/hdsbbbtx/tests/hdsbbbtx_test_world.h"

namespace velquor::testing {

// The period starts and ends in the same month, and the document number follows the name, so "A"
// gets "ID-A". Amounts are texts because the records take only texts.
inline nlohmann::json FpsbLine(const std::string& name, const std::string& ssqq, const std::string& group) {
  return {{"xm", name}, {"sfzjlxDm", "201"}, {"sfzjhm", "ID-" + name}, {"zsxmDm", "10201"}, {"ssqq", ssqq},
          {"ssqz", ssqq}, {"jfgz", "5000"}, {"jfjs", "5000"}, {"fl", "0.16"}, {"yjfe", "800"},
          {"dwbh", "DW001"}, {"sbjbjgDm", "440305000"}, {"groupKey", group}};
}

class FpsbViewWorld : public ::testing::Test, public DeclViewWorld {
protected:
  FpsbViewWorld() {
    RegisterViewClass(&TfrmFpsb::StaticClass(), ViewId(kFpsbMenuCode));
    // The manager must be registered before the view is opened, since the view's queries are
    // answered by it.
    services.library->Register(host::IFpsbIntf::IID, fpsb.Get());
    companyService->Script().Load({{"GetZsxmList", {{"result", true}, {"out", {{"list", {"10201"}}}}}}},
                                  "companyService", {});
  }
  ~FpsbViewWorld() override {
    // The view is freed here, while the manager and the base world it works with still exist.
    if (fpsbView != nullptr) fpsbView->Free();
  }
  // Manager records with the lines' members.
  rtl::ComPtr<host::IFpsbZgmxItems> FpsbItems(const std::vector<nlohmann::json>& lines) {
    rtl::ComPtr<host::IFpsbZgmxItems> items;
    fpsb->NewFailureItems(items);
    for (const auto& line : lines) {
      rtl::ComPtr<host::IFpsbZgmxItem> item;
      fpsb->NewFpsbItem(item);
      // A member that is not a text makes get throw, so lines must hold strings only.
      for (const auto& [name, value] : line.items()) item->SetField(name, value.get<std::string>());
      items->Add(item.Get());
    }
    return items;
  }
  void Keep(const std::vector<nlohmann::json>& lines) { fpsb->AddToFpsbList(FpsbItems(lines).Get(), nullptr); }
  void OpenFpsb() {
    // The refresh of the employees' insurance information is offered before the first query.
    driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrCancel); });
    fpsbView = testing::MenuView<TfrmFpsb>(kFpsbMenuCode);
    ASSERT_NE(fpsbView, nullptr);
    fpsbView->SetBounds(0, 0, 1392, 700);
    fpsbView->Show();
    // The first query may come some time after Show, so the helper waits for it for up to 2000 ms.
    driver.WaitUntil([&] { return !Queries().empty(); }, 2000);
    ASSERT_EQ(driver.ModalsShown(), std::vector<std::string>{"TFrmUpdateYgcbxx"});
  }
  void ClickCellOf(int col, int row) { grid::testing::ClickCellCentre(*fpsbView->Grid(), col, row); }
  std::vector<host::RecordedCall> Queries() const { return journal->CallsOf("IFpsbIntf.QueryFpsbList"); }
  std::string Names() {
    std::string names;
    // Row 0 is the header. Names are joined without a separator, so one-letter names read as the
    // row order, such as "AB".
    for (int row = 1; row < fpsbView->Grid()->RowCount(); ++row) names += fpsbView->Grid()->Cells(2, row);
    return names;
  }

  rtl::ComPtr<host::ScriptedFpsb> fpsb = rtl::MakeCom<host::ScriptedFpsb>(journal);
  TfrmFpsb* fpsbView = nullptr;
};

}  // namespace velquor::testing
