// The in-archive objects: items land below the folder with the house modes, and hostile archives are
// refused before anything leaves the folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rtl/com_ptr.h"
#include "rtl/interfaced_object.h"
#include "sevenzip/entry_path.h"
#include "sevenzip/in_archive.h"
#include "sevenzip/tests/archive_maker.h"
#include "rtl/tests/test_files.h"

// Declared by hand because in_archive.h gives only the pointer type; it must match the definition
// in create_object.cpp.
extern "C" rtl::HResult CreateObject(const rtl::Guid* classId, const rtl::Guid* iid, void** out);

namespace sevenzip {
namespace {

using testing::ArchiveItem;
using testing::MakeArchive;
namespace fs = std::filesystem;

// Keeps the last values it was told, so a test can compare them after the extraction has ended.
struct RecordedProgress : rtl::UncountedObject<IExtractProgress> {
  rtl::HResult SetTotal(uint64_t value) override {
    total = value;
    return rtl::S_OK;
  }
  rtl::HResult SetCompleted(uint64_t value) override {
    completed = value;
    return rtl::S_OK;
  }
  uint64_t total = 0;
  uint64_t completed = 0;
};

rtl::ComPtr<IInArchive> NewInArchive(const rtl::Guid& format) {
  void* object = nullptr;
  EXPECT_EQ(CreateObject(&format, &IInArchive::IID, &object), rtl::S_OK);
  rtl::ComPtr<IInArchive> archive;
  // Attach takes over the reference that CreateObject handed out; adding another would leak the
  // object.
  archive.Attach(static_cast<IInArchive*>(object));
  return archive;
}

std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Uses lstat so that a link would show its own mode, not its target's. info starts zeroed, so a
// missing path gives 0 and fails the comparisons with 0600 and 0700.
mode_t ModeOf(const std::string& path) {
  struct stat info{};
  lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// Gives each test a temporary folder holding "package", "canary" and "deep/out". The target lies
// two levels down, so an entry "../../x" that got through would land beside "canary", still inside
// the folder that Written lists.
class InArchiveTest : public ::testing::Test {
protected:
  // Extracts archive into the folder "out", beside which a canary folder stands.
  rtl::HResult Extract(const std::string& format, const std::vector<ArchiveItem>& items,
                       IExtractProgress* progress = nullptr, uint64_t maxEntries = kDefaultMaxEntries,
                       uint64_t maxBytes = kDefaultMaxBytes) {
    const std::string file = folder_.Path() + "/package";
    MakeArchive(file, format, items);
    rtl::ComPtr<IInArchive> archive = NewInArchive(format == "zip" ? kZipFormat : kSevenZipFormat);
    archive->SetLimits(maxEntries, maxBytes);
    if (rtl::Failed(archive->Open(file.c_str()))) return rtl::E_FAIL;
    const rtl::HResult result = archive->ExtractAll(Out().c_str(), progress);
    // Copied before Close, since the text is valid only until the next call and lives in the
    // object.
    error_ = archive->ErrorText();
    archive->Close();
    return result;
  }

  void SetUp() override {
    fs::create_directories(Out());
    fs::create_directories(folder_.Path() + "/canary");
  }
  std::string Out() const { return folder_.Path() + "/deep/out"; }
  std::vector<std::string> Written() const {
    std::vector<std::string> names;
    // Lists the whole temporary folder, not just Out(), so that a file written outside the target
    // shows up. The iterator does not follow links, and its order is unspecified, hence the sort.
    for (const auto& entry : fs::recursive_directory_iterator(folder_.Path())) {
      names.push_back(fs::relative(entry.path(), folder_.Path()).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  rtl::testing::TempFolder folder_;
  std::string error_;
};

TEST(EntryPathTest, PathsStayBelowTheFolder) {
  const std::pair<const char*, std::vector<std::string>> confined[] = {
      {"a/b.txt", {"a", "b.txt"}},
      {"a\\b\\c.pak", {"a", "b", "c.pak"}},
      {"./a//b/", {"a", "b"}},
      {"locales\\zh-CN.pak", {"locales", "zh-CN.pak"}},
  };
  std::vector<std::string> components;
  // One vector serves all paths: ConfinedEntryPath clears it first, and a name left from the path
  // before would fail the comparison.
  for (const auto& [path, expected] : confined) {
    EXPECT_TRUE(ConfinedEntryPath(path, components)) << path;
    EXPECT_EQ(components, expected) << path;
  }
  // Covers each reason to refuse: nothing left after splitting ("./"), a leading slash of either
  // kind, a drive letter even without a slash ("c:x"), and ".." even where the path would end
  // inside ("a/../b").
  for (const char* path : {"", "/", "./", "../../x", "/abs", "\\abs", "C:\\x", "c:x", "a\\..\\..\\x", "a/../b"}) {
    EXPECT_FALSE(ConfinedEntryPath(path, components)) << path;
  }
}

TEST_F(InArchiveTest, ItemsLandWithTheHouseModesAndProgressCountsTheBytes) {
  for (const char* format : {"zip", "7zip"}) {
    // Each format starts with an empty target; otherwise files left by the zip round could pass
    // for those of the 7zip round.
    fs::remove_all(Out());
    fs::create_directories(Out());
    RecordedProgress progress;
    const rtl::HResult result = Extract(format,
                                        {{"locales", ArchiveItem::kFolder, ""},
                                         {"locales\\zh-CN.pak", ArchiveItem::kFile, "zh"},
                                         {"PepperFlash/manifest.json", ArchiveItem::kFile, "{}\n"},
                                         {"cef.pak", ArchiveItem::kFile, "", 100000}},
                                        &progress);
    ASSERT_EQ(result, rtl::S_OK) << format << ": " << error_;
    EXPECT_EQ(ReadAll(Out() + "/locales/zh-CN.pak"), "zh") << format;
    EXPECT_EQ(ReadAll(Out() + "/PepperFlash/manifest.json"), "{}\n") << format;
    EXPECT_EQ(fs::file_size(Out() + "/cef.pak"), 100000u) << format;
    EXPECT_EQ(ModeOf(Out() + "/cef.pak"), 0600u) << format;
    EXPECT_EQ(ModeOf(Out() + "/locales"), 0700u) << format;
    // No item names this folder, so its mode shows what Reach gives to folders it makes on the way
    // to a file.
    EXPECT_EQ(ModeOf(Out() + "/PepperFlash"), 0700u) << format;
    // 2 bytes of "zh", 3 of "{}\n" and 100000 zeros make 100005; the folder adds nothing. total
    // comes from the headers and completed from the writes, so both passes must agree.
    EXPECT_EQ(progress.total, 100005u) << format;
    EXPECT_EQ(progress.completed, 100005u) << format;
  }
}

TEST_F(InArchiveTest, HostileArchivesWriteNothing) {
  // Each archive begins with a harmless "ok.txt". Its absence afterwards shows that the whole
  // archive was checked before the first write, not refused halfway.
  const std::vector<std::pair<const char*, std::vector<ArchiveItem>>> hostile = {
      {"parent", {{"ok.txt", ArchiveItem::kFile, "ok"}, {"../../x", ArchiveItem::kFile, "x"}}},
      {"absolute", {{"ok.txt", ArchiveItem::kFile, "ok"}, {"/abs", ArchiveItem::kFile, "x"}}},
      {"drive", {{"ok.txt", ArchiveItem::kFile, "ok"}, {"C:\\x", ArchiveItem::kFile, "x"}}},
      {"backslash parent", {{"ok.txt", ArchiveItem::kFile, "ok"}, {"a\\..\\..\\x", ArchiveItem::kFile, "x"}}},
      {"link then file through it",
       {{"ok.txt", ArchiveItem::kFile, "ok"},
        {"link", ArchiveItem::kSymlink, "../../canary"},
        {"link/x", ArchiveItem::kFile, "x"}}},
      {"fifo", {{"ok.txt", ArchiveItem::kFile, "ok"}, {"pipe", ArchiveItem::kFifo, ""}}},
  };
  for (const char* format : {"zip", "7zip"}) {
    for (const auto& [name, items] : hostile) {
      if (std::string(format) == "zip" && std::string(name) == "fifo") continue;  // zip keeps no FIFOs
      EXPECT_EQ(Extract(format, items), rtl::E_FAIL) << format << " " << name;
      EXPECT_FALSE(error_.empty()) << format << " " << name;
      // "package" is the archive itself and the other names come from SetUp, so any further name
      // is something the extraction wrote.
      EXPECT_EQ(Written(), (std::vector<std::string>{"canary", "deep", "deep/out", "package"}))
          << format << " " << name;
    }
  }
}

TEST_F(InArchiveTest, EntryCountAndSizeAreCapped) {
  std::vector<ArchiveItem> many;
  // Twice the default cap of 10000; CheckEntries stops at header 10001, before anything is
  // written.
  for (int i = 0; i < 20000; ++i) many.push_back({"f" + std::to_string(i), ArchiveItem::kFile, "x"});
  EXPECT_EQ(Extract("zip", many), rtl::E_FAIL);
  EXPECT_EQ(error_, "archive holds more than 10000 entries");
  EXPECT_TRUE(fs::is_empty(Out()));

  // Each file's 600 bytes fit under 1000, but together they make 1200, so this shows that the cap
  // covers the sum.
  EXPECT_EQ(Extract("7zip", {{"a", ArchiveItem::kFile, "", 600}, {"b", ArchiveItem::kFile, "", 600}}, nullptr,
                    kDefaultMaxEntries, 1000),
            rtl::E_FAIL);
  EXPECT_EQ(error_, "archive expands beyond 1000 bytes");
  EXPECT_TRUE(fs::is_empty(Out()));
}

// A zip whose headers claim 10 bytes for an entry of 300000: only the bytes written can tell.
void UnderstateSizes(const std::string& file) {
  std::fstream zip(file, std::ios::in | std::ios::out | std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(zip)), std::istreambuf_iterator<char>());
  // Writes 10 as four little-endian bytes at offset from each place where signature occurs. The
  // search runs over the copy in bytes, so the writes to the file do not disturb it.
  const auto patch = [&](const std::string& signature, size_t offset) {
    for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1)) {
      zip.seekp(static_cast<std::streamoff>(at + offset));
      zip.write("\x0a\0\0\0", 4);
    }
  };
  // The uncompressed size stands at byte 22 of a zip's local header, 24 of its central directory
  // record and 12 of a data descriptor; all three are changed so that they tell the same story.
  patch(std::string("PK\x03\x04", 4), 22);
  patch(std::string("PK\x01\x02", 4), 24);
  patch(std::string("PK\x07\x08", 4), 12);
}

TEST_F(InArchiveTest, TheSizeCapCountsTheBytesWritten) {
  const std::string file = folder_.Path() + "/package";
  MakeArchive(file, "zip", {{"big", ArchiveItem::kFile, std::string(300000, 'b')}});
  UnderstateSizes(file);
  rtl::ComPtr<IInArchive> archive = NewInArchive(kZipFormat);
  // The cap lies between the claimed 10 bytes and the real 300000: CheckEntries passes, and only
  // the count in WriteEntries can refuse.
  archive->SetLimits(kDefaultMaxEntries, 100000);
  ASSERT_EQ(archive->Open(file.c_str()), rtl::S_OK);
  EXPECT_EQ(archive->ExtractAll(Out().c_str(), nullptr), rtl::E_FAIL);
  EXPECT_STREQ(archive->ErrorText(), "archive expands beyond 100000 bytes");
  // The file exists, as the refusal came in the writing pass, but the block that would cross the
  // cap was never written.
  EXPECT_LE(fs::file_size(Out() + "/big"), 100000u);
}

TEST_F(InArchiveTest, UnknownClassesAndBrokenFilesFail) {
  const rtl::Guid unknown = rtl::Guid::Parse("{23170F69-40C1-278A-1000-000110FF0000}");
  // Starts non-null to show that CreateObject clears it even when it refuses the class.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(CreateObject(&unknown, &IInArchive::IID, &object), rtl::E_INVALIDARG);
  EXPECT_EQ(object, nullptr);

  const std::string file = folder_.Path() + "/package";
  MakeArchive(file, "7zip", {{"cef.pak", ArchiveItem::kFile, std::string(5000, 'c')}});
  // A 7z file keeps the index of its entries at the end, so cutting off 40 bytes damages that and
  // leaves the start whole.
  fs::resize_file(file, fs::file_size(file) - 40);
  rtl::ComPtr<IInArchive> archive = NewInArchive(kSevenZipFormat);
  // The damage may show in Open or only in ExtractAll; the test accepts either, but wants an error
  // text in both cases.
  const bool opened = rtl::Succeeded(archive->Open(file.c_str()));
  if (opened) {
    EXPECT_EQ(archive->ExtractAll(Out().c_str(), nullptr), rtl::E_FAIL);
  }
  EXPECT_FALSE(std::string(archive->ErrorText()).empty());
  // A zip object does not read a 7z file.
  MakeArchive(file, "7zip", {{"cef.pak", ArchiveItem::kFile, "c"}});
  // The temporary ComPtr keeps the object alive until the end of the full expression, so Open runs
  // on a live object.
  EXPECT_EQ(NewInArchive(kZipFormat)->Open(file.c_str()), rtl::E_FAIL);
}

}  // namespace
}  // namespace sevenzip
