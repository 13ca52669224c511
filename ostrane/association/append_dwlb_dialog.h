#pragma once
// TfrmAppendDwlb ("添加单位信息"): up to 100 unit numbers typed in (digits only), shown as tiles five to
// a row, looked up at the gateway in one batch on "确定"; the units found go back to the association
// manager. Numbers that fail are listed by TfrmDwtjResult, which may fetch fresh registrations and so
// start another query of the numbers still failing.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "forms/frmAppendDwlb_members.h"
#include "ostrane/core/choice_dialog.h"

namespace common {
struct IDwjfwgldjDAORIntf;
}

namespace ostrane {

inline constexpr int kMaxUnitNumbers = 100;

class TfrmAppendDwlb : public TChoiceDialog, public forms::frmAppendDwlbMembers {
public:
  explicit TfrmAppendDwlb(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject* sender) override;
  void edtDwbhChange(vcl::TObject* sender);
  void edtDwbhKeyPress(vcl::TObject* sender, char32_t& key);
  void edtDwbhKeyDown(vcl::TObject* sender, uint16_t& key, vcl::TShiftState shift);
  void NuvSpeedButton1Click(vcl::TObject* sender);
  void btnOKClick(vcl::TObject* sender) override;

  // The manager's numbers, refused as duplicates; not owned.
  void SetPresentNumbers(const std::vector<std::string>* numbers) { present_ = numbers; }
  const std::vector<std::string>& Entered() const { return entered_; }
  // One member per unit number found: its query entry.
  const nlohmann::json& Result() const { return result_; }
  // The number whose tile lies at (row, column) of the list, or "".
  std::string TileNumber(int row, int column) const;
  // Removes the number whose delete mark is at the list's client point; false when there is none.
  bool RemoveAt(int x, int y);

private:
  void ShowTiles();
  void SizeColumns();
  void Inform(const std::string& text);
  bool IsEntered(const std::string& number) const;
  // The query loop; false when the first query failed.
  bool QueryUnits();
  int NumberIndexAt(int x, int y, bool onDeleteMark) const;

  std::vector<std::string> entered_;
  const std::vector<std::string>* present_ = nullptr;
  nlohmann::json result_ = nlohmann::json::object();
  bool cleaning_ = false;
};

// Shows the dialog; true when it closed with OK, and then found holds its result. The data pack is the
// manager's stored rows, not looked at here.
bool AppendUnitNumbers(common::IDwjfwgldjDAORIntf* storedRows, const std::vector<std::string>& present,
                       nlohmann::json& found);

}  // namespace ostrane
