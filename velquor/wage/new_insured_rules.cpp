/*
 * Decides which wage rows can be ticked, taken and submitted, and what the user is asked first.
 * The functions keep no state between calls. For a selection, SelectRows filters the ticked rows
 * and groups their segments, and SegmentsComplete compares those groups with the known ones; a
 * whole submission takes its rows from WholeSubmission instead. ConfirmSubmission checks the wages
 * of either list.
 */
#include "velquor/wage/new_insured_rules.h"

#include <string>

#include "rtl/strings.h"

namespace velquor::new_insured {

namespace {

enum class WageCheck { Fine, Large, Empty };

WageCheck CheckAmount(int64_t scaled, int64_t threshold) {
  // The limit itself still passes: with a threshold of 395700000, exactly that is Fine and
  // 395700001 is Large.
  if (scaled > threshold) return WageCheck::Large;
  return scaled <= 0 ? WageCheck::Empty : WageCheck::Fine;
}

// The wages a row must carry, checked in the order the declaration walks them.
WageCheck CheckRow(const NewInsuredWageRow& row, int64_t threshold) {
  // A large wage is only remembered here, because an empty split wage further down outranks it.
  bool large = false;
  if (row.wageEditable) {
    const WageCheck wage = CheckAmount(row.wage, threshold);
    if (wage == WageCheck::Empty) return wage;
    large = wage == WageCheck::Large;
  }
  WageCheck split = WageCheck::Fine;
  if (row.socialEditable && row.medicalEditable) {
    // With both parts open, one filled part is enough: social 0 and medical 50000000 is Fine at
    // the default threshold.
    if (row.socialWage <= 0 && row.medicalWage <= 0) return WageCheck::Empty;
    split = row.socialWage > threshold || row.medicalWage > threshold ? WageCheck::Large : WageCheck::Fine;
  } else if (row.socialEditable) {
    split = CheckAmount(row.socialWage, threshold);
  } else if (row.medicalEditable) {
    split = CheckAmount(row.medicalWage, threshold);
  } else if (row.retireeSocialEditable) {
    split = CheckAmount(row.socialWage, threshold);
  } else if (row.retireeMedicalEditable) {
    split = CheckAmount(row.medicalWage, threshold);
  }
  if (split == WageCheck::Empty) return split;
  return large || split == WageCheck::Large ? WageCheck::Large : WageCheck::Fine;
}

bool AnyEditable(const NewInsuredWageRow& row) { return row.wageEditable || row.socialEditable || row.medicalEditable; }

bool AnyNewInsuredRetireeMark(const NewInsuredWageRow& row) {
  return row.retireeSocialLocked || row.retireeMedicalLocked || row.retireeSocialEditable ||
         row.retireeMedicalEditable;
}

}  // namespace

std::string PersonTypeCode(bool publicInstitution, const std::string& chosen) {
  if (!publicInstitution) return "0";
  if (chosen == "机关事业单位在编人员") return "1";
  if (chosen == "机关事业单位退休人员") return "2";
  return "0";
}

bool MakeQuery(const std::string& filter, const std::string& typeCode, bool inited, nlohmann::json& query) {
  // Trimming comes before the length test, so surrounding blanks do not count towards the limit.
  const std::string trimmed = rtl::Trim(filter);
  if (rtl::Length(trimmed) > kFilterLimit) return false;
  query = nlohmann::json::object();
  query["xmzjhm"] = trimmed.empty() ? nlohmann::json() : nlohmann::json(trimmed);
  query["zbry"] = typeCode;
  query["inited"] = inited;
  return true;
}

bool Tickable(const NewInsuredWageRow& row) {
  // The condition groups as (not retiree, or disability allowance): such a row is judged by the
  // ordinary marks, and other retirees by the retiree marks.
  return !row.retiree || row.disabilityAllowance ? AnyEditable(row) : AnyNewInsuredRetireeMark(row);
}

bool Selectable(const NewInsuredWageRow& row) {
  // Refused even when Tickable gave the row a check box.
  if (row.disabilityAllowance) return false;
  return row.retiree ? AnyNewInsuredRetireeMark(row) : AnyEditable(row);
}

NewInsuredRows WholeSubmission(const NewInsuredRows& rows) {
  NewInsuredRows taken;
  for (const auto& row : rows) {
    // A row with a submission mark is taken even when nothing in it can be edited.
    if (AnyEditable(row) || row.submissionMark) taken.push_back(row);
  }
  return taken;
}

NewInsuredRows SelectRows(const NewInsuredRows& ticked, SegmentMap& segments) {
  segments.clear();
  NewInsuredRows taken;
  for (const auto& row : ticked) {
    if (!Selectable(row)) continue;
    taken.push_back(row);
    segments[row.personKey + "_" + std::to_string(row.category)].push_back(row.segment);
  }
  return taken;
}

bool SegmentsComplete(const SegmentMap& selected, const SegmentMap& known) {
  for (const auto& [key, chosen] : selected) {
    // Only the counts are compared, and a key unknown to the manager passes: two chosen of three
    // known periods fail.
    auto found = known.find(key);
    if (found != known.end() && found->second.size() != chosen.size()) return false;
  }
  return true;
}

bool ConfirmSubmission(const NewInsuredRows& rows, bool all, common::Currency threshold, const SubmitDialogs& dialogs) {
  bool large = false;
  for (const auto& row : rows) {
    if (row.disabilityAllowance) continue;
    const WageCheck check = CheckRow(row, threshold.Scaled());
    if (check == WageCheck::Empty) {
      dialogs.inform("您当前勾选的记录存在月缴费工资为空的数据，请确认");
      return false;
    }
    large = large || check == WageCheck::Large;
  }
  // Asked once after the loop, so an empty wage in a later row stops the submission before any
  // question.
  if (large && !dialogs.ask(LargeWageQuestion(threshold))) return false;
  return dialogs.ask(all ? std::string("为保证单位社保费能正常申报，请确认是否全部职工已申报工资？")
                         : "共[" + std::to_string(rows.size()) + "]条数据，为保证单位社保费能正常申报，请确认是否全部职工已申报工资？");
}

std::string SubmittedText(int personTypeItems, const std::string& areaCode) {
  const std::string done = "提交成功，请稍后获取申报结果。";
  if (personTypeItems < 2) return done;
  if (areaCode == "3302") {
    return done + "为保证单位社保费能正常申报，请确保全部职工都已申报工资，包含机关事业单位在编人员和编外人员、退休人员。";
  }
  return done + "为保证单位社保费能正常申报，请确保全部职工都已申报工资，包含机关事业单位在编人员和非在编人员。";
}

}  // namespace velquor::new_insured
