#pragma once
// TPicUploadOpt: the four file slots of one kind of review material in the material dialog, with the
// kind's upload panel standing in the first free slot. A slot is in use while its panel is visible; its
// labels are found by their Tag: 1 the name (click: view), 2 the size, 3 "删 除" (click: delete).

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vcl {
class TLabel;
class TWinControl;
}  // namespace vcl

namespace ostrane {

struct TMaterialSlot {
  int index = 0;
  vcl::TWinControl* panel = nullptr;
  vcl::TLabel* nameLabel = nullptr;
  vcl::TLabel* sizeLabel = nullptr;
  vcl::TLabel* deleteLabel = nullptr;
  std::string fileName;
  std::string path;
};

class TPicUploadOpt {
public:
  static constexpr size_t kSlots = 4;

  // rtl::Exception "系统异常，未找到目标控件！" when a slot panel lacks one of its labels.
  TPicUploadOpt(vcl::TWinControl* uploadPanel, const std::array<vcl::TWinControl*, kSlots>& slotPanels);

  int Kind() const;
  // Empties every slot (the files stay on disk).
  void Clear();
  // Puts the trimmed name (with folder + name as its path) into the first free slot; false when the name
  // is empty or no slot is free.
  bool Place(const std::string& name, const std::string& folder);
  bool HasFreeSlot() const;
  // Whether a slot in use holds the name, whatever the case of its letters.
  bool Holds(const std::string& name) const;
  // Removes the slot's file from disk and closes the gap: later files move up, keeping their order.
  void Delete(size_t index);
  std::vector<const TMaterialSlot*> SlotsInUse() const;
  // The upload panel at the top of the first free slot, centred; hidden when all slots are in use.
  void PlaceUploadPanel();

  // Runs for a click on a slot's name: the stored file's path.
  std::function<void(const std::string& path)> OnView;

private:
  void Show(TMaterialSlot& slot, const std::string& name, const std::string& path);
  void Empty(TMaterialSlot& slot);
  TMaterialSlot* FirstFree();

  vcl::TWinControl* uploadPanel_;
  std::array<TMaterialSlot, kSlots> slots_;
};

}  // namespace ostrane
