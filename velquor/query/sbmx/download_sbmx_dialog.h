#pragma once
// TfrmDownloadSbmx ("下载申报明细"): the declarations whose employee details are not in the local store
// yet. The user ticks some and downloads them: one request each, then polls of all pending requests
// 2 seconds apart, 60 passes at a time with the question whether to keep waiting. Finished declarations
// leave the list; failed and unfinished ones stay and can be ticked again.

#include <string>

#include <nlohmann/json.hpp>

#include "common/grid_columns.h"
#include "dialogs/customed_dlg.h"
#include "forms/frmDownloadSbmx_members.h"

namespace common {
class TWaitHint;
}
namespace grid {
class TAdvStringGrid;
}

namespace velquor {

inline constexpr int kSbmxDownloadColumns = 12;
inline constexpr int kSbmxPollPasses = 60;
inline constexpr uint32_t kSbmxPollIntervalMs = 2000;

class TfrmDownloadSbmx : public dialogs::Tfrm_CustomedDlg, public forms::frmDownloadSbmxMembers {
public:
  explicit TfrmDownloadSbmx(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  // A copy of the declarations, given before showing.
  void SetDeclarations(const nlohmann::json& declarations);
  const nlohmann::json& Declarations() const { return declarations_; }
  bool Result() const { return result_; }
  grid::TAdvStringGrid* Grid() const { return grid_; }

  void FormCreate(vcl::TObject* sender) override;
  void FormShow(vcl::TObject* sender) override;
  void FormDestroy(vcl::TObject* sender) override;
  void btnDownloadClick(vcl::TObject* sender);
  void btnCancelClick(vcl::TObject* sender);

protected:
  void LoadLayout() override;

private:
  void CreateGrid();
  void FillGrid();
  void CheckBoxChanged(int col, int row, bool checked);
  // The requests of the ticked rows into pending (indexes of declarations_); false after a refusal.
  bool RequestTicked(common::TWaitHint& hint, std::vector<size_t>& pending);
  // Polls until nothing is pending, a poll fails or the user stops waiting; true when some finished.
  bool PollPending(common::TWaitHint& hint, std::vector<size_t>& pending);
  void Fail(common::TWaitHint& hint);

  grid::TAdvStringGrid* grid_ = nullptr;
  nlohmann::json declarations_ = nlohmann::json::array();
  int ticked_ = 0;
  bool result_ = false;
};

// Shows the dialog modally over a copy of the declarations; its result flag.
bool ShowDownloadSbmx(const nlohmann::json& declarations);

}  // namespace velquor
