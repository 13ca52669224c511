// The app-package list's typed views: entries and their keys, the "userData" objects, and texts that do
// not make a list.

#include <gtest/gtest.h>

#include "ostrane/appsetup/json_app_urls.h"

namespace ostrane::appsetup {
namespace {

// Parses a text and wraps it in the typed view whose reads and writes go through to the JSON
// beneath. The tests walk from the root to its list, from there to an entry and on to the entry's
// user data, and compare what the views say with the raw objects. Asking the root for its list may
// change the document, because a missing array is added.
rtl::ComPtr<IJsonPredownloadUrlsType> AppUrlsOf(const std::string& text) {
  return NewJsonPredownloadUrlsType(rtl::SuperParse(text));
}

TEST(JsonAppUrlsTest, ARootWithoutEntriesGainsAnEmptyArray) {
  // A text that does not parse, a root that is an array and an "appUrls" that is a number must all
  // give a usable, empty list.
  for (const char* text : {R"({"Version": "V2"})", "not json", "[1,2]", R"({"appUrls": 5})"}) {
    SCOPED_TRACE(text);
    auto root = AppUrlsOf(text);
    EXPECT_EQ(root->AppUrls()->Count(), 0);
  }
  auto root = AppUrlsOf(R"({"Version": "V2"})");
  // Called for its side effect alone: the getter puts the empty array into the document.
  root->AppUrls();
  EXPECT_EQ(root->ToJsonText(false, false), R"({"Version":"V2","appUrls":[]})");
}

TEST(JsonAppUrlsTest, EveryEntrySetterWritesTheKeyItsGetterReads) {
  // The handles to the root and the list are temporaries that end with this statement, so the
  // entry is used on its own from here on.
  auto entry = AppUrlsOf("{}")->AppUrls()->Add();
  using Getter = std::string (IJsonAppUrlsType::*)();
  using Setter = void (IJsonAppUrlsType::*)(const std::string&);
  const struct {
    // The literal key in the document, whose spelling and letter case are part of the format.
    const char* key;
    Getter get;
    Setter set;
  } keys[] = {
      {"preFilename", &IJsonAppUrlsType::GetPreFilename, &IJsonAppUrlsType::SetPreFilename},
      {"beloneGroup", &IJsonAppUrlsType::GetBeloneGroup, &IJsonAppUrlsType::SetBeloneGroup},
      {"forced", &IJsonAppUrlsType::GetForced, &IJsonAppUrlsType::SetForced},
      {"bakUrl", &IJsonAppUrlsType::GetBakUrl, &IJsonAppUrlsType::SetBakUrl},
      {"desc", &IJsonAppUrlsType::GetDesc, &IJsonAppUrlsType::SetDesc},
      {"url", &IJsonAppUrlsType::GetUrl, &IJsonAppUrlsType::SetUrl},
      {"ver", &IJsonAppUrlsType::GetVer, &IJsonAppUrlsType::SetVer},
      {"md5", &IJsonAppUrlsType::GetMd5, &IJsonAppUrlsType::SetMd5},
      {"id", &IJsonAppUrlsType::GetId, &IJsonAppUrlsType::SetId},
      {"setupPath", &IJsonAppUrlsType::GetSetupPath, &IJsonAppUrlsType::SetSetupPath},
      {"pqmSetupFile", &IJsonAppUrlsType::GetPqmSetupFile, &IJsonAppUrlsType::SetPqmSetupFile},
      {"InstallExe", &IJsonAppUrlsType::GetInstallExe, &IJsonAppUrlsType::SetInstallExe},
      {"waitforsingle", &IJsonAppUrlsType::GetWaitforsingle, &IJsonAppUrlsType::SetWaitforsingle},
      {"pqmDestPath", &IJsonAppUrlsType::GetPqmDestPath, &IJsonAppUrlsType::SetPqmDestPath},
      {"digestType", &IJsonAppUrlsType::GetDigestType, &IJsonAppUrlsType::SetDigestType},
      {"blankNsrFile", &IJsonAppUrlsType::GetBlankNsrFile, &IJsonAppUrlsType::SetBlankNsrFile},
      {"sha256", &IJsonAppUrlsType::GetSha256, &IJsonAppUrlsType::SetSha256},
  };
  for (const auto& key : keys) {
    SCOPED_TRACE(key.key);
    // All rows share one entry, so this also fails if an earlier setter wrote to this row's key.
    EXPECT_EQ(((*entry).*key.get)(), "");
    ((*entry).*key.set)(std::string("value of ") + key.key);
    EXPECT_EQ(((*entry).*key.get)(), std::string("value of ") + key.key);
    // Read past the view, since a getter and a setter that shared a wrong key would still agree
    // with each other.
    EXPECT_EQ(entry->GetJson()->GetS(key.key), std::string("value of ") + key.key);
  }
}

TEST(JsonAppUrlsTest, EntriesAreFoundByKeyAndUserDataAreThePlainObjects) {
  auto root = AppUrlsOf(R"({"appUrls": [{"id": "cef", "userData": [{"k": "v"}]}, {"id": 7}]})");
  auto entries = root->AppUrls();
  // The value is matched without regard to case: "Cef" finds "cef".
  auto entry = entries->FindByKey("id", "Cef");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entries->IndexOf(entry), 0);
  EXPECT_EQ(entries->Items(1)->GetId(), "7");  // a number reads as its text
  auto userData = entry->GetUserData();
  ASSERT_EQ(userData->Count(), 1);
  const JsonRef object = userData->First();
  EXPECT_EQ(object->GetS("k"), "v");
  EXPECT_EQ(userData->IndexOf(object), 0);
  // Objects are compared by identity: a separately parsed one with equal contents is not in the
  // list.
  EXPECT_EQ(userData->IndexOf(rtl::SuperParse(R"({"k":"v"})")), -1);
  userData->Add()->SetS("k", "w");
  // The new object went into the entry's own array, not into a copy.
  EXPECT_EQ(entry->GetJson()->GetO("userData")->Length(), 2);
  // Remove returns the position the object had, and the later ones move up.
  EXPECT_EQ(userData->Remove(object), 0);
  EXPECT_EQ(userData->First()->GetS("k"), "w");
}

}  // namespace
}  // namespace ostrane::appsetup
