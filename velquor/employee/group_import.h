#pragma once
// The group tree read from the group template's first sheet: one import node per group, top level first,
// each group once by its full name; then matched with the stored tree and what is new inserted.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/exception.h"
#include "velquor/core/group_info.h"

namespace common {
class TStrOrderList;
}  // namespace common
namespace office {
class Sheet;
}  // namespace office

namespace velquor {

inline constexpr int kGroupNameMaxChars = 32;

// The reason an import stops, shown after "导入失败：".
class EGroupImport : public rtl::Exception {
public:
  using rtl::Exception::Exception;
};

struct TGroupImportNode {
  TGroupInfo group;
  const TGroupInfo* parent = nullptr;  // none at the top level
  std::vector<std::unique_ptr<TGroupImportNode>> children;
};

using TGroupImportNodes = std::vector<std::unique_ptr<TGroupImportNode>>;

// Base64 of the UTF-8 bytes of the full name; "" for an empty name.
std::string GroupImportKey(const std::string& fullName);
// The first count characters (UTF-16 units, no pair split) of the text.
std::string FirstChars(const std::string& text, int count);

// Progress of the import: the maximum once, then a step per row or node.
struct TGroupImportProgress {
  std::function<void(const std::string& title, int maximum)> Start;
  std::function<void()> Step;
};

// Reads the rows of the sheet (three level columns, five in five-level mode); raises EGroupImport with the
// reason for a wrong header, an empty sheet, a name without its upper level, or no group at all.
TGroupImportNodes ReadGroupSheet(const office::Sheet& sheet, bool fiveLevels, const TGroupImportProgress& progress);

// Gives the stored groups' ids and parent ids to the nodes found in the index (import key to the stored
// group's TGroupInfo); answers how many nodes are new (a new node's children are not counted).
int MatchStoredGroups(TGroupImportNodes& nodes, const common::TStrOrderList& stored);
// Inserts every node without an id through the group store, parents before children; answers how many
// were inserted. A refused insert raises with the store's reason.
int InsertNewGroups(TGroupImportNodes& nodes, const TGroupImportProgress& progress);

}  // namespace velquor
