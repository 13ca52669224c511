#pragma once
// The 16 columns of the declaration records grid: captions, default widths, the texts a record shows in
// them and which of the action words it offers. Kept apart from the view so the rules read as a table.

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "common/grid_columns.h"

namespace velquor {

inline constexpr int kSbjlColumnCount = 16;
inline constexpr char kSbjlWidthSection[] = "hdsbsbjl_85";
// The declaration mode ("sbms") of a batched employee declaration.
inline constexpr int kBatchedDeclarationMode = 3;

enum SbjlColumn : int {
  kSbjlColXh = 0,
  kSbjlColSbsj,
  kSbjlColSbms,
  kSbjlColSbzt,
  kSbjlColJkzt,
  kSbjlColDzzt,
  kSbjlColYjfe,
  kSbjlColDjfe,
  kSbjlColSjfe,
  kSbjlColSwjg,
  kSbjlColSjly,
  kSbjlColYzpzxh,
  kSbjlColBz,
  kSbjlColView,
  kSbjlColPay,
  kSbjlColVoid,
};

const std::array<common::TGridTitle, kSbjlColumnCount>& SbjlColumnTitles();

// The switches that show or hide columns, read once when the view is made.
struct SbjlSwitches {
  bool payment = false;     // "sfktKkjgCx": payment states and the pay action
  bool voiding = false;     // "sfktSbzf": the void action
  bool arrival = false;     // arrival states
  bool hideType = false;    // "sbftsjfms": no declaration-type column
  bool payFunction = false; // the online payment function is enabled
};

// Saved widths, then the switches: a hidden column has width 0, a shown one at least its minimum.
void ApplySbjlWidthRules(std::array<int, kSbjlColumnCount>& widths, const SbjlSwitches& switches);

// A record's integer member; -1 when absent or not a number.
int SbjlNumber(const nlohmann::json& record, const char* key);

// The members of a stored declaration that its row shows and its clicks test, read once from the
// manager's record: texts as rtl::JsonMemberText reads them, states as SbjlNumber, amounts only when they
// are numbers.
struct SbjlRecordFields {
  std::string sbsj, swjgdm, sjly, yzpzxh, bz;
  int sbms = -1, sbzt = -1, jkzt = -1, dzzt = -1;
  std::optional<double> yjfehj, djfeHj, sjfeHj, ybtfeHj;
};

SbjlRecordFields ReadSbjlRecordFields(const nlohmann::json& record);

// Payment and voiding are offered for a declared record ("sbzt" 1, or 5 after a failed void) that is not
// fully paid: pay with "jkzt" 0 or 2, void only with "jkzt" 0.
bool OffersPayment(const SbjlRecordFields& record);
bool OffersVoid(const SbjlRecordFields& record);

// The texts of one record's row; row number and tax-office name come from the caller.
std::array<std::string, kSbjlColumnCount> SbjlRowTexts(const SbjlRecordFields& record, int64_t position,
                                                      const std::string& taxOfficeName);

}  // namespace velquor
