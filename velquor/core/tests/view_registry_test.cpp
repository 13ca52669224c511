/*
 * Checks the registry that files view classes under their ids. Registrations made before a
 * repository exists are held back and can be looked up once the services are there. A second test
 * covers recognising a host program by its path.
 */
#include "velquor/core/view_registry.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "common/tests/test_class_repository.h"

namespace {

const rtl::ClassRef kFirst("TfrmFirst", nullptr);
const rtl::ClassRef kSecond("TfrmSecond", nullptr);

TEST(ViewRegistryTest, RegistrationsWaitForTheRepositoryAndKeepTheirOrder) {
  // No service library yet, as for a plug-in loaded before its services: nothing fails.
  velquor::RegisterViewClass(&kFirst, velquor::ViewId("99-01-01-00"));
  // A second class under a taken id does not displace the first, so the lookup still gives kFirst.
  velquor::RegisterViewClass(&kSecond, velquor::ViewId("99-01-01-00"));
  // The full name in lower case is accepted as well, because names are filed in upper case.
  velquor::RegisterViewClass(&kSecond, "mirex_view_99-01-02-00");

  common::testing::ServicesWithRepository services;
  auto& repository = services.repository;

  EXPECT_EQ(velquor::FindViewClass("99-01-01-00"), &kFirst);
  EXPECT_EQ(velquor::FindViewClass("99-01-02-00"), &kSecond);
  EXPECT_EQ(velquor::FindViewClass("99-09-09-09"), nullptr);
  // The program's own views register when it starts; this test's are the two under 99-.
  EXPECT_EQ(std::count_if(repository->classes.begin(), repository->classes.end(),
                          [](const auto& entry) { return entry.first.starts_with("MIREX_VIEW_99-"); }),
            2);
  EXPECT_EQ(repository->classes.count("MIREX_VIEW_99-01-01-00"), 1u);
}

TEST(ViewRegistryTest, HarnwickIsKnownByItsFileNameInAnyCase) {
  EXPECT_TRUE(velquor::IsHarnwickProgram("C:\\Tools\\Harnwick.exe"));
  EXPECT_TRUE(velquor::IsHarnwickProgram("C:\\Tools\\HARNWICK.EXE"));
  EXPECT_TRUE(velquor::IsHarnwickProgram("/opt/m7/harnwick"));
  EXPECT_FALSE(velquor::IsHarnwickProgram("/opt/m7/m7host"));
  // Only the last part of the path counts, not a folder of that name.
  EXPECT_FALSE(velquor::IsHarnwickProgram("C:\\Harnwick.exe\\m7host.exe"));
  EXPECT_FALSE(velquor::IsHarnwickProcess());
}

}  // namespace
