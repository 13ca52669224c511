/*
 * Turns a group sheet into a tree and adds to the store what it lacks. ReadGroupSheet checks the
 * header and feeds each non-blank row to SheetReader, which links the nodes and gives each a key
 * from its full name. MatchStoredGroups then copies ids onto nodes whose key is already stored,
 * and InsertNewGroups adds the rest, so matching must come first or stored groups would be added
 * again.
 */
#include "velquor/employee/group_import.h"

#include <array>
#include <set>

#include <nlohmann/json.hpp>

#include "common/intf/group_service_intf.h"
#include "common/service_accessors.h"
#include "common/str_order_list.h"
#include "office/sheet.h"
#include "rtl/base64.h"
#include "rtl/encoding.h"
#include "rtl/strings.h"

namespace velquor {

namespace {
constexpr char kSheetTitle[] = "分组数据录入";
constexpr std::array<const char*, 5> kLevelTitles{"一级分组", "二级分组", "三级分组", "四级分组", "五级分组"};
constexpr int kThreeLevels = 3;
constexpr int kFiveLevels = 5;
constexpr int kFirstDataRow = 2;

// Row 0 holds the title and row 1 the level titles. The title must match exactly after trimming,
// while a level title need only occur somewhere in its cell, so extra text around it is accepted.
void CheckHeader(const office::Sheet& sheet, int levels) {
  bool matches = rtl::Trim(sheet.CellText(0, 0)) == kSheetTitle;
  for (int column = 0; matches && column < levels; ++column) {
    matches = sheet.CellText(column, 1).find(kLevelTitles[column]) != std::string::npos;
  }
  if (!matches) throw EGroupImport("导入文件表头和模板不一致，请下载模板并在模板中录入分组");
}

// Builds the nodes row by row, remembering the last group of each level.
class SheetReader {
public:
  explicit SheetReader(int levels) : levels_(levels) {}

  void ReadRow(const std::vector<std::string>& names, int sheetRow) {
    for (int level = 0; level < levels_; ++level) {
      if (!names[level].empty()) AddName(level, names[level], sheetRow);
    }
  }
  TGroupImportNodes Take() { return std::move(tops_); }

private:
  void AddName(int level, const std::string& name, int sheetRow) {
    // A name hangs under the last group remembered one level up, so a parent is entered once and
    // left blank on the rows below: A, B and then blank, C give A-B and A-C.
    TGroupImportNode* parent = level == 0 ? nullptr : remembered_[level - 1];
    if (level > 0 && !parent) {
      throw EGroupImport("分组数据有错误，第" + std::to_string(sheetRow + 1) + "行的" + kLevelTitles[level] + "[" +
                         name + "]没有录入它的上级分组！");
    }
    const std::string fullName = parent ? parent->group.FullName + "-" + name : name;
    const std::string key = GroupImportKey(fullName);
    if (!created_.insert(key).second) {
      remembered_[level] = nullptr;  // deeper levels stay as they were
      return;
    }
    auto node = std::make_unique<TGroupImportNode>();
    node->group.Name = name;
    node->group.FullName = fullName;
    node->group.Level = level;
    node->group.IsGroup = true;
    node->group.ImportKey = key;
    node->parent = parent ? &parent->group : nullptr;
    // The raw pointers in remembered_ and parent stay valid while the vectors grow, because each
    // node is its own heap object.
    TGroupImportNode* added = node.get();
    (parent ? parent->children : tops_).push_back(std::move(node));
    remembered_[level] = added;
    // A new group closes the deeper levels, so a later name cannot slip under a child of the
    // previous group.
    for (int deeper = level + 1; deeper < kFiveLevels; ++deeper) remembered_[deeper] = nullptr;
  }

  int levels_;
  TGroupImportNodes tops_;
  std::array<TGroupImportNode*, kFiveLevels> remembered_{};
  std::set<std::string> created_;
};

void InsertNode(TGroupImportNode& node, const TGroupImportProgress& progress, int& inserted) {
  if (progress.Step) progress.Step();
  if (node.group.Id == -1) {
    nlohmann::json group{{"id", -1},
                         {"name", node.group.Name},
                         {"level", node.group.Level},
                         {"parentid", node.parent ? node.parent->Id : -1},
                         {"fullname", node.group.FullName}};
    auto store = common::GetIGroupService();
    if (!store->AddGroup(group)) throw rtl::Exception(store->GetErrorMsg());
    // AddGroup hands the new id back in the same JSON object; the children inserted next read it
    // through their parent pointer.
    node.group.Id = group.value("id", -1);
    node.group.ParentId = node.parent ? node.parent->Id : -1;
    ++inserted;
  }
  for (auto& child : node.children) InsertNode(*child, progress, inserted);
}
}  // namespace

std::string GroupImportKey(const std::string& fullName) { return rtl::Base64Encode(fullName); }

std::string FirstChars(const std::string& text, int count) {
  std::u16string wide = rtl::Utf8ToUtf16(text);
  if (static_cast<int>(wide.size()) <= count) return text;
  size_t length = static_cast<size_t>(count);
  // If the cut falls inside a surrogate pair, the half is dropped: 31 plain characters and an
  // emoji of two units, cut at 32, give 31.
  if (length > 0 && wide[length - 1] >= 0xD800 && wide[length - 1] <= 0xDBFF) --length;
  return rtl::Utf16ToUtf8(wide.substr(0, length));
}

TGroupImportNodes ReadGroupSheet(const office::Sheet& sheet, bool fiveLevels, const TGroupImportProgress& progress) {
  const int levels = fiveLevels ? kFiveLevels : kThreeLevels;
  CheckHeader(sheet, levels);
  const int lastRow = sheet.LastUsedRow();
  if (lastRow <= 1) throw EGroupImport("导入文件内容为空！");
  // Data starts at row 2, so a last row of 5 means 4 rows to step through.
  if (progress.Start) progress.Start("导入中", lastRow - 1);
  SheetReader reader(levels);
  for (int row = kFirstDataRow; row <= lastRow; ++row) {
    if (progress.Step) progress.Step();
    std::vector<std::string> names(kFiveLevels);
    bool any = false;
    for (int level = 0; level < levels; ++level) {
      names[level] = FirstChars(rtl::Trim(sheet.CellText(level, row)), kGroupNameMaxChars);
      any = any || !names[level].empty();
    }
    if (any) reader.ReadRow(names, row);
  }
  TGroupImportNodes tops = reader.Take();
  if (tops.empty()) throw EGroupImport("未找到有效的分组数据！");
  return tops;
}

int MatchStoredGroups(TGroupImportNodes& nodes, const common::TStrOrderList& stored) {
  int fresh = 0;
  for (auto& node : nodes) {
    common::TStrOrderNode* found = nullptr;
    if (!stored.Find(node->group.ImportKey, found)) {
      // The children are skipped too: they keep the id -1, which InsertNode takes as not stored.
      ++fresh;
      continue;
    }
    const auto* group = static_cast<const TGroupInfo*>(found->data);
    node->group.Id = group->Id;
    node->group.ParentId = group->ParentId;
    fresh += MatchStoredGroups(node->children, stored);
  }
  return fresh;
}

int InsertNewGroups(TGroupImportNodes& nodes, const TGroupImportProgress& progress) {
  int inserted = 0;
  for (auto& node : nodes) InsertNode(*node, progress, inserted);
  return inserted;
}

}  // namespace velquor
