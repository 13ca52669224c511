/*
 * Makes guide objects that look for a form class's file in the application folder, and keeps a
 * list of the guides shown for the whole process. The list lies outside the objects, so it
 * outlasts them; one mutex guards both adding and copying.
 */
#include "host_guide.h"

#include <fstream>
#include <iterator>
#include <mutex>

#include "rtl/interfaced_object.h"
#include "win/path.h"

namespace m7host {

namespace {

std::mutex shownMutex;
std::vector<std::string> shown;

class HostGuide : public rtl::InterfacedObject<host::IFunNavigation> {
public:
  HostGuide(std::string formClass, std::string formCaption)
      : name_(std::move(formClass) + ".xml"), caption_(std::move(formCaption)) {}

  // True means the file is absent: for the class TForm1 it looks for Guide\TForm1.xml.
  bool Check() override { return !win::FileExists(win::ResolvePathFrom("Guide\\" + name_, win::ApplicationFolder())); }
  std::string GuideFileName() override { return name_; }
  // Takes the path as given, without adding "Guide\" as Check does. An unreadable file and an
  // empty one both end as an empty guide_, and text is set only then.
  bool LoadGuide(void*, const std::string& file, std::string& text) override {
    std::ifstream in(win::ResolvePathFrom(file, win::ApplicationFolder()), std::ios::binary);
    guide_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!guide_.empty()) return true;
    text = "向导文件为空或无法读取：" + file;
    return false;
  }
  void ShowGuide(void*) override {
    std::lock_guard lock(shownMutex);
    shown.push_back(name_ + " for " + caption_);
  }

private:
  std::string name_;
  std::string caption_;
  std::string guide_;
};

}  // namespace

rtl::ComPtr<host::IFunNavigation> MakeHostGuide(const std::string& formClass, const std::string& formCaption) {
  return rtl::MakeCom<HostGuide>(formClass, formCaption);
}

std::vector<std::string> ShownGuides() {
  std::lock_guard lock(shownMutex);
  // Copied while the lock is held, so the caller can read its list as others add to this one.
  return shown;
}

}  // namespace m7host
