#pragma once
// TfrmHomepage (menu code 01-01-01-00): the first view after login. It loads the unit (registration
// choice, function rights, the services' load hooks), shows the function tiles, the to-do and
// exception-reminder lists that others push to it by window message, and the notice board, and ends an
// idle login. Other views, the services and threads find it through the shared value "homepage_handle".
//   0x8201 idle logout          0x8306 unit switched: rights, then LoadUnit
//   0x8307 first load (posted by FormShow)   0x8509 ignored   0x8510 welcome question
//   0x8511 / 0x8512 to-do / reminder item (LParam: GBK JSON text, sent from this process)
//   0x8513 rights again          0x8514 status-bar caption   0x8515 newest notice, reminder centre
//   WM_COPYDATA the wage-check process's report {"type", "djxh", "message"}

#include <memory>
#include <mutex>
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/intf/tzgg_intf.h"
#include "forms/frmHomepage_members.h"
#include "vcl/layout/layout_bindings.h"
#include "velquor/core/view_base.h"
#include "velquor/home/homepage/home_layout_file.h"
#include "velquor/home/homepage/notice_pager.h"

namespace vcl {
class TLabel;
}  // namespace vcl
namespace controls {
class TBrelPanel;
}  // namespace controls

namespace velquor {

inline constexpr char kHomePageMenuCode[] = "01-01-01-00";

namespace homepage {
inline constexpr win::UINT kIdleLogout = 0x8201;
inline constexpr win::UINT kUnitSwitched = 0x8306;
inline constexpr win::UINT kFirstLoad = 0x8307;
inline constexpr win::UINT kIgnored = 0x8509;
inline constexpr win::UINT kWelcome = 0x8510;
inline constexpr win::UINT kTodoItem = 0x8511;
inline constexpr win::UINT kReminderItem = 0x8512;
inline constexpr win::UINT kRightsChanged = 0x8513;
inline constexpr win::UINT kStatusBar = 0x8514;
inline constexpr win::UINT kAfterLoad = 0x8515;
// Private: the lists are drawn again after an item's click has returned.
inline constexpr win::UINT kRebuildLists = 0x0400 + 0x65;
// The largest item text read from LParam.
inline constexpr size_t kMaxItemText = 64 * 1024;
}  // namespace homepage

// One tile of the function area, as shown.
struct HomeTile {
  int left = 0, top = 0, width = 0, height = 0;
  bool hovered = false;
  bool hasFuncCode = false;
  std::string funcCode;
  std::string funcParams;
};

class TfrmHomepage : public Tfrm_ViewBase, public vcl::TLayoutBindings, public forms::frmHomepageMembers {
public:
  TfrmHomepage(vcl::TComponent* owner, const std::string& params);
  explicit TfrmHomepage(vcl::TComponent* owner) : TfrmHomepage(owner, "") {}
  ~TfrmHomepage() override;
  static const TViewClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  // The single home page of the process; null while there is none.
  static TfrmHomepage* Instance();

  // The notice page numbers, in order: the layout's lbMore1 ... lbMore6, gathered when the form is created.
  std::array<vcl::TLabel*, kNoticePageLabels> lbMore{};

  void FormCreate(vcl::TObject* sender);
  void FormShow(vcl::TObject* sender);
  void FormActivate(vcl::TObject* sender);
  void FormResize(vcl::TObject* sender);
  void FormDestroy(vcl::TObject* sender);
  void WndProc(vcl::TMessage& message) override;

  // The unit's load (skipped, but for the idle watch, while registration and tax office are unchanged).
  void LoadUnit();
  // The rules of the functions the unit may use, then the tiles again.
  void RefreshFunctionRights(bool withTaxOfficeFilter);
  void BuildFunctionArea();
  // The bells of the tiles whose function has a pending item.
  void ShowFuncHint();
  // Redraws both lists and the navigation icon.
  void RebuildLists();
  // The click on a list line (here or in the pop-up): opens its function or dialog and clears its
  // new flag in the list its label's name says ("lblYctx_": exceptions).
  void OpenItem(vcl::TObject* sender);
  void OpenTile(int index);
  void ChangeStatusBarCaption();

  // The panel handlers shared by the function panel and the spacers.
  void pnlFuncPaint(vcl::TObject* sender);
  void pnlFuncMouseMove(vcl::TObject* sender, vcl::TShiftState shift, int x, int y);
  void pnlFuncClick(vcl::TObject* sender);
  void btnSetShortcutClick(vcl::TObject* sender);
  // The lists move their lines by the offset that their scroll bar left.
  void pnlDbMsgPaint(vcl::TObject* sender);
  void pnlYCMsgPaint(vcl::TObject* sender);
  // The notice board.
  void tmrTzggTimer(vcl::TObject* sender);
  void tmrOneHourTimer(vcl::TObject* sender);
  void tmrNavCheckTimer(vcl::TObject* sender);
  void lbMore1Click(vcl::TObject* sender);
  void lbMoreLClick(vcl::TObject* sender);
  void lbMoreRClick(vcl::TObject* sender);
  void lblTzggClick(vcl::TObject* sender);

  const nlohmann::json& TodoItems() const { return todoItems_; }
  // The picture that marks a new item.
  std::string GetRedPointPath() const;
  const nlohmann::json& ReminderItems() const { return reminderItems_; }
  const std::vector<HomeTile>& Tiles() const { return tiles_; }
  const NoticePager& Pager() const { return pager_; }
  int NoticePage() const { return noticePage_; }
  const common::TTzggEntities& NoticePageItems() const { return notices_; }
  vcl::TLabel* StatusLabel() const { return statusLabel_; }
  bool Loaded() const { return loaded_; }

private:
  void FirstLoad();
  void CheckRegistration();
  void Logout();
  void IdleLogout();
  void StartIdleWatch();
  void Welcome();
  void ApplyItem(win::UINT message, win::LPARAM text);
  void WageCheckReport(const vcl::TMessage& message);
  void AfterLoad();
  void RaiseEmployeeDataReminder();
  void RunLoadHooks();
  void ArrangePanels();
  void SendItem(win::UINT message, const std::string& funcCode, const std::string& text, const std::string& action);

  // The lists (home_lists.cpp).
  bool ShowItems(bool reminders, const std::string& text);
  void DrawItems(bool reminders);
  void ClearItems(bool reminders);
  void DrawCountLabels(bool reminders);
  void PlaceEmptyImage(controls::TBrelPanel* panel, const char* name);
  void UpdateNavIcon();
  std::string WrapLabelText(vcl::TLabel& label, const std::string& text, int limit);

  // The lists' scroll bars (home_list_scroll.cpp).
  void PlaceListScrollBars();
  void ResetListScroll(bool reminders);
  // Shown only while the lines reach below the panel; its range ends extra pixels below the last line.
  void FitListScrollBar(bool reminders, int contentBottom, int extra);
  void ListScrolled(bool reminders, int& position);
  void MoveListLines(bool reminders);

  // The tiles (home_tiles.cpp).
  bool ParseFuncAreas(const std::string& path, const std::string& area, const std::string& hidden);
  void ClearTileControls();
  void AddTile(const LayoutTile& tile, int index, int x, int top, int width, int height, int& smallestFont);
  void PaintTiles();

  // The notices (home_notices.cpp).
  void ShowTzggMessage();
  void ClearTzggData();
  void PlaceNoticeEmptyImage();
  void UpdatePagerLabels();
  void ShowLatestNotice();
  void OpenReminderCenter();
  void NoticeHover(vcl::TObject* sender, bool entered);

  std::string Picture(const std::string& relative) const;

  nlohmann::json todoItems_ = nlohmann::json::array();
  nlohmann::json reminderItems_ = nlohmann::json::array();
  std::vector<HomeTile> tiles_;
  std::vector<vcl::TComponent*> tileControls_;
  common::TTzggEntities notices_;
  NoticePager pager_;
  int noticePage_ = 1;
  int noticePageSize_ = 5;
  int lastFuncWidth_ = 0;
  int todoOffset_ = 0;
  int reminderOffset_ = 0;
  std::string lastDjxh_;
  std::string lastZgswjg_;
  std::recursive_mutex todoLock_;
  std::recursive_mutex reminderLock_;
  double lastNoticeRefresh_ = 0;
  vcl::TLabel* statusLabel_ = nullptr;
  std::string lastChannel_;
  bool loaded_ = false;
  bool created_ = false;
  bool noEmployeeList_ = false;
};

}  // namespace velquor
