/*
 * Holds the rules for declaring existing employees' annual wages: which columns the grid shows,
 * which person types can be chosen, which rows may be edited or declared, and what is checked
 * before a submission. The functions keep no state; they work on the rows and flags handed in.
 * Both submission checks drop the rows that can't be declared, judge the wages of the rest against
 * a threshold, ask their questions through the caller's dialogs and fill the output list after the
 * last one is agreed to.
 */
#include "velquor/wage/existing_annual_rules.h"

#include <string>

#include "common/common_utils.h"

namespace velquor::existing_annual {

namespace {

// These texts are both the list items and the keys that CodeOfChoice compares with, so a changed
// caption must stay the same in both uses.
constexpr char kEstablishment[] = "机关事业单位在编人员";
constexpr char kNonEstablishment[] = "机关事业单位非在编人员";
constexpr char kRetirees[] = "机关事业单位退休人员";
constexpr char kNoInsuranceTypesText[] = "没有登记参保险种。";
constexpr char kDefaultThresholdText[] = "39570.00";

enum class Verdict { Fine, Large, Empty };

// A tested wage: empty at or below the floor, large above the threshold.
Verdict Test(int64_t wage, int64_t emptyAtOrBelow, int64_t threshold) {
  // The floor decides about zero: with 0 a wage of 0 is empty, with -1 it passes and just negative
  // wages are empty. A wage equal to the threshold is still fine. Wages and threshold must be in
  // the same scaled unit.
  if (wage <= emptyAtOrBelow) return Verdict::Empty;
  return wage > threshold ? Verdict::Large : Verdict::Fine;
}

// Folds a part's verdict into the row's: empty wins, then large.
void Fold(Verdict& row, Verdict part) {
  if (row == Verdict::Empty || part == Verdict::Empty) {
    row = Verdict::Empty;
  } else if (part == Verdict::Large) {
    row = Verdict::Large;
  }
}

bool AnyExistingRetireeMark(const ExistingAnnualWageRow& row) {
  return row.retireeSocialPerson || row.retireeMedicalPerson || row.retireeSocialEditable ||
         row.retireeMedicalEditable;
}

// "提交申报": split wages must be above 0, a single wage not negative.
Verdict TestSelected(const ExistingAnnualWageRow& row, bool split, int64_t threshold) {
  if (!split) return Test(row.wage, -1, threshold);
  Verdict verdict = Verdict::Fine;
  // A part that can't be edited is not tested, so a missing wage the user has no way to enter
  // doesn't block the submission.
  if (row.socialEditable || row.retireeSocialEditable) Fold(verdict, Test(row.socialWage, 0, threshold));
  if (verdict != Verdict::Empty && (row.medicalEditable || row.retireeMedicalEditable)) {
    Fold(verdict, Test(row.medicalWage, 0, threshold));
  }
  return verdict;
}

// "全量提交": the wages of the insured types, none negative.
Verdict TestWhole(const ExistingAnnualWageRow& row, bool split, int64_t threshold) {
  if (!split) return Test(row.wage, -1, threshold);
  bool social = false, medical = false;
  // Set 3 covers both insurances, 1 the social and 2 the medical one. For a retiree part, the
  // insurance must also be marked editable. With any other set neither wage is tested and the row
  // passes.
  if (row.insuredTypes == 3) {
    social = !row.retireePart || row.retireeSocialEditable;
    medical = !row.retireePart || row.retireeMedicalEditable;
  } else if (row.insuredTypes == 1) {
    social = !row.retireePart || row.retireeSocialEditable;
  } else if (row.insuredTypes == 2) {
    medical = !row.retireePart || row.retireeMedicalEditable;
  }
  Verdict verdict = Verdict::Fine;
  if (social) Fold(verdict, Test(row.socialWage, -1, threshold));
  if (medical) Fold(verdict, Test(row.medicalWage, -1, threshold));
  return verdict;
}

bool SamePerson(const ExistingAnnualWageRow& a, const ExistingAnnualWageRow& b) {
  return a.idNumber == b.idNumber && a.idTypeCode == b.idTypeCode && a.name == b.name;
}

// Whether an employee is submitted with only some of his periods: the selection's consecutive rows of
// one person against that person's declarable rows.
bool SplitsExistingPeriods(const ExistingAnnualRows& selection, const ExistingAnnualRows& all) {
  // Each run of neighbouring rows with one person key is counted against that person's declarable
  // rows in the whole list. With two declarable periods and one ticked, the run is 1 and the known
  // count 2, so the periods are split. The rows of a person must be adjacent, or each run alone
  // falls short.
  for (size_t start = 0; start < selection.size();) {
    size_t end = start + 1;
    while (end < selection.size() && selection[end].personKey == selection[start].personKey) ++end;
    size_t known = 0;
    for (const auto& row : all) known += Declarable(row) && SamePerson(row, selection[start]) ? 1 : 0;
    if (known != end - start) return true;
    start = end;
  }
  return false;
}

// The configured threshold as the question shows it: unchanged when it is an amount.
std::string ThresholdText(const std::string& configured) {
  common::Currency amount;
  return common::TCommonUtils::TryStrToAmount(configured, amount) ? configured : kDefaultThresholdText;
}

std::vector<common::TGridTitle> LeadingTitles() {
  return {{40, ""}, {80, "序号"}, {100, "姓名"}, {150, "证件类型"}, {200, "证件号码"}};
}

}  // namespace

GridColumns ColumnsOf(bool split, LastYearColumns lastYear) {
  GridColumns columns{LeadingTitles()};
  // Appends a column and returns its index, so the positions of the wage columns follow from what
  // was added before. After the five leading titles, a split grid with both last-year columns has
  // its wages at 7 and 8, and without them at 5 and 6.
  auto add = [&](int32_t width, const char* caption) {
    columns.titles.push_back({width, caption});
    return static_cast<int>(columns.titles.size()) - 1;
  };
  if (split) {
    if (lastYear.social) add(180, "上年月缴费工资（社保）");
    if (lastYear.medical) add(180, "上年月缴费工资（医保）");
    columns.social = add(140, "月缴费工资（社保）");
    columns.medical = add(140, "月缴费工资（医保）");
  } else {
    if (lastYear.wage) add(180, "上年月缴费工资");
    columns.wage = add(140, "月缴费工资");
  }
  add(140, "生效年月起");
  add(140, "生效年月止");
  return columns;
}

int TemplateMode(bool split, LastYearColumns lastYear) {
  const bool shown = split ? lastYear.social || lastYear.medical : lastYear.wage;
  return shown ? 0 : 1;
}

PersonTypeSetup SetUpPersonTypes(const std::string& present) {
  PersonTypeSetup setup;
  // A single type needs no choice and becomes the code directly. "13" gives a list of two items
  // with the first, "1", as the code. An empty text gives an empty list and the code "2".
  if (present == "1" || present == "2" || present == "3") {
    setup.code = present;
    return setup;
  }
  setup.showList = true;
  if (present.find('1') != std::string::npos) setup.items.push_back(kEstablishment);
  if (present.find('2') != std::string::npos) setup.items.push_back(kNonEstablishment);
  if (present.find('3') != std::string::npos) setup.items.push_back(kRetirees);
  setup.code = CodeOfChoice(setup.items.empty() ? "" : setup.items.front());
  return setup;
}

// Any text that isn't one of the two compared here, the empty one included, counts as "2".
std::string CodeOfChoice(const std::string& chosen) {
  if (chosen == kEstablishment) return "1";
  if (chosen == kRetirees) return "3";
  return "2";
}

bool Locked(const ExistingAnnualWageRow& row) {
  return !row.wageEditable && !row.socialEditable && !row.medicalEditable && !AnyExistingRetireeMark(row);
}

// A row with disability mark 1 is never declared, and a retiree part needs at least one of its
// four marks.
bool Declarable(const ExistingAnnualWageRow& row) {
  return row.disabilityMark != 1 && (!row.retireePart || AnyExistingRetireeMark(row));
}

std::string SplitWageHint(const ExistingAnnualWageRow& row, WageColumn column, bool area33) {
  const std::string declared = area33 ? "已办理社保费申报。" : "已经申报过工资。";
  if (row.disabilityMark == 1) return "伤残津贴记录，无需税务申报工资。";
  const bool social = column == WageColumn::Social;
  const int32_t otherOnly = social ? 2 : 1;  // the set that lacks this column's insurance
  // The tests run from the strongest reason to the weakest, and the first that applies supplies
  // the text. For the social column the lacking set is 2 and its own set is 3 - 2 = 1; for the
  // medical column it is the other way round.
  if (row.insuredTypes == otherOnly) return kNoInsuranceTypesText;
  const bool isDeclared = (social ? row.socialDeclared : row.medicalDeclared) == 1;
  if (row.personType != 3) return row.insuredTypes == 3 && isDeclared ? declared : "";
  if (row.insuredTypes != 3 && row.insuredTypes != 3 - otherOnly) return "";
  if (isDeclared) return declared;
  if (!(social ? row.retireeSocialLock : row.retireeMedicalLock)) return "";
  return (social ? row.retireeSocialPerson : row.retireeMedicalPerson) ? "退休人员不可编辑。"
                                                                      : "退休险种不可编辑，未获取到工资信息。";
}

bool CheckSelected(const ExistingAnnualRows& ticked, const ExistingAnnualRows& all, bool split,
                   const std::string& thresholdText, const SubmitDialogs& dialogs, ExistingAnnualRows& toSubmit) {
  // Cleared first, so the caller finds an empty list after every refusal.
  toSubmit.clear();
  if (ticked.empty()) {
    dialogs.inform("请先选择数据，再提交申报。");
    return false;
  }
  const int64_t threshold = LargeWageThreshold(thresholdText).Scaled();
  ExistingAnnualRows selection;
  bool large = false;
  // Walks from the last ticked row to the first and inserts at the front, which keeps the ticked
  // order. The test before the decrement lets the unsigned index stop at 0 without wrapping
  // around.
  for (size_t i = ticked.size(); i-- > 0;) {
    if (!Declarable(ticked[i])) continue;
    const Verdict verdict = TestSelected(ticked[i], split, threshold);
    if (verdict == Verdict::Empty) {
      dialogs.inform("您当前勾选的记录存在月缴费工资为空的数据，请确认。");
      return false;
    }
    large = large || verdict == Verdict::Large;
    selection.insert(selection.begin(), ticked[i]);
  }
  if (selection.empty()) {
    dialogs.inform("请选择非伤残津贴人员数据，再提交申报。");
    return false;
  }
  // Must run on the filtered selection: the count it is compared with takes in declarable rows
  // only, so a ticked row that isn't declarable would upset the match.
  if (SplitsExistingPeriods(selection, all)) {
    dialogs.inform("同一个员工有多段生效年月起止记录的，需要一起申报工资，请修改。");
    return false;
  }
  const std::string question = "您单位本次申报的职工月缴费工资中，存在较大金额（" + ThresholdText(thresholdText) +
                               "元以上），请核对是否确为月缴费工资。";
  // The large-wage question comes first, and a refusal ends the check before the general
  // confirmation is asked.
  if (large && !dialogs.ask(question)) return false;
  if (!dialogs.ask("共[" + std::to_string(selection.size()) +
                   "]条数据，为保证单位社保费能正常申报，请确认是否全部职工已申报工资？")) {
    return false;
  }
  toSubmit = std::move(selection);
  return true;
}

// Takes the whole list instead of the ticked rows, so no period can be left out and the split
// check isn't needed. A wage of 0 passes here, while the ticked submission refuses it for split
// wages.
bool CheckWhole(const ExistingAnnualRows& all, bool split, const std::string& code, const std::string& thresholdText,
                const SubmitDialogs& dialogs, ExistingAnnualRows& toSubmit) {
  toSubmit.clear();
  if (all.empty()) {
    dialogs.inform("未查询到老员工参保信息，不能提交申报。");
    return false;
  }
  const common::Currency threshold = LargeWageThreshold(thresholdText);
  ExistingAnnualRows rows;
  bool large = false;
  for (const auto& row : all) {
    if (!Declarable(row)) continue;
    const Verdict verdict = TestWhole(row, split, threshold.Scaled());
    if (verdict == Verdict::Empty) {
      dialogs.inform("记录存在月缴费工资为空的数据，请确认。");
      return false;
    }
    large = large || verdict == Verdict::Large;
    rows.push_back(row);
  }
  if (rows.empty()) {
    dialogs.inform("伤残津贴人员数据不能提交申报。");
    return false;
  }
  // For code "3", the retirees, large wages are accepted without this question; the final
  // confirmation is still asked.
  if (large && code != "3" && !dialogs.ask(LargeWageQuestion(threshold))) return false;
  if (!dialogs.ask("为保证单位社保费能正常申报，请确认是否全部职工已申报工资？")) return false;
  toSubmit = std::move(rows);
  return true;
}

}  // namespace velquor::existing_annual
