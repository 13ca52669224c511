/*
 * Hands the direct children of a group to a visitor one by one, and keeps the window responsive
 * during a long load. Going deeper is up to the visitor, and TLoadRefresh acts only when its owner
 * calls Tick.
 */
#include "velquor/widgets/stored_groups.h"

#include "common/intf/group_service_intf.h"
#include "common/service_accessors.h"
#include "rtl/clock.h"
#include "vcl/kernel/application.h"

namespace velquor {

namespace {
constexpr uint32_t kRefreshMs = 300;
}  // namespace

void ForEachChildGroup(int parentId, const std::function<void(const TGroupInfo& group)>& visit) {
  rtl::ComPtr<common::IGroupTreeNodes> rows;
  common::GetIGroupService()->GetChildNodes(parentId, rows);
  if (!rows) return;
  for (bool more = rows->First() && !rows->Eof(); more; more = rows->Next() && !rows->Eof()) {
    TGroupInfo group;
    group.Id = rows->GetId();
    group.Name = rows->GetName();
    group.Level = rows->GetLevel();
    group.ParentId = rows->GetParentId();
    group.SaveTime = rows->GetSaveTime();
    group.FullName = rows->GetFullName();
    group.IsGroup = true;
    visit(group);
  }
}

// Counting starts here, so a load shorter than 300 ms shows no hint.
TLoadRefresh::TLoadRefresh(std::string text) : text_(std::move(text)), last_(rtl::GetTickCount()) {}

void TLoadRefresh::Tick() {
  const uint32_t now = rtl::GetTickCount();
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  if (now - last_ < kRefreshMs) return;
  // Set before messages are processed, so a Tick called from one of them returns at once.
  last_ = now;
  hint_.Show(text_);
  vcl::Application->ProcessMessages();
}

}  // namespace velquor
