// The declaration manager's submissions: a scripted answer, and on success a completed declaration whose
// items are no longer undeclared and which the manager keeps as a record (hdsb_kept_submissions.cpp).

#include <algorithm>

#include "host/scripted/item_text.h"
#include "host/scripted/scripted_hdsb_mgr.h"

namespace host {

namespace {

// Members the step gives overwrite those of the object; anything but an object adds nothing.
void MergeMembers(nlohmann::json& declaration, const nlohmann::json& members) {
  // A null or other non-object value is replaced, since update works only on objects.
  if (!declaration.is_object()) declaration = nlohmann::json::object();
  if (members.is_object()) declaration.update(members);
}

void CompleteDeclaration(nlohmann::json& declaration, const std::string& djxh, IRcsbMxItems& group) {
  if (!declaration.is_object()) declaration = nlohmann::json::object();
  double zje = 0;
  // The total is summed over the whole group, while the office and period below come from its
  // first item alone.
  for (int32_t i = 0; i < group.GetCount(); ++i) zje += group.GetItem(i)->GetZje();
  declaration["djxh"] = djxh;
  declaration["itemCount"] = group.GetCount();
  declaration["zje"] = zje;
  declaration["sbzt"] = 0;
  // An empty group has no first item to read, so those three members keep whatever the caller's
  // declaration held.
  if (group.GetCount() == 0) return;
  rtl::ComPtr<IRcsbMx> first = group.GetItem(0);
  declaration["swjgDm"] = MxText(*first, &IRcsbMx::GetSwjgDm);
  declaration["ssqq"] = MxText(*first, &IRcsbMx::GetSsqq);
  declaration["ssqz"] = MxText(*first, &IRcsbMx::GetSsqz);
}

}  // namespace

// Items are matched by identity, not by content: the stored pointer is cast to the interface so
// that both sides compare as the same type. The group itself keeps its items.
void ScriptedHdsbMgr::DropItems(IRcsbMxItems* group) {
  for (int32_t i = 0; group != nullptr && i < group->GetCount(); ++i) {
    rtl::ComPtr<IRcsbMx> submitted = group->GetItem(i);
    std::erase_if(items_, [&](const rtl::ComPtr<ScriptedRcsbMx>& item) {
      return static_cast<IRcsbMx*>(item.Get()) == submitted.Get();
    });
  }
}

bool ScriptedHdsbMgr::SubmitDeclaration(const std::string& djxh, IRcsbMxItems* items, nlohmann::json& declaration,
                                        IProgressView* progress, int32_t amount) {
  const nlohmann::json size = items == nullptr ? nlohmann::json() : nlohmann::json(items->GetCount());
  ScriptStep step = script_.Answer("SubmitDeclaration", {djxh, size, declaration, PointerArgument(progress), amount});
  // Without items the call fails even if the step succeeded, though the script has already been
  // asked.
  if (!step.Succeeded() || items == nullptr) return false;
  CompleteDeclaration(declaration, djxh, *items);
  // Merged after the computed members so that a scripted value, say another "sbzt", wins over the
  // 0 set before; KeepSubmission then receives the final form.
  MergeMembers(declaration, step.Out("declaration"));
  KeepSubmission(declaration, *items);
  DropItems(items);
  return true;
}

bool ScriptedHdsbMgr::FetchDeclarationResult(nlohmann::json& declaration, IProgressView* progress, int32_t amount) {
  ScriptStep step = script_.Answer("FetchDeclarationResult", {declaration, PointerArgument(progress), amount});
  // The step's members reach the caller even when the step failed; only a success is passed on to
  // KeepResult.
  MergeMembers(declaration, step.Out("declaration"));
  if (step.Succeeded()) KeepResult(declaration);
  return step.Succeeded();
}

}  // namespace host
