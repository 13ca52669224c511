#pragma once
// Area "4403" as the payment certificate views print it: a preview carrying the seal picture of the office;
// once zjdzqz is on, no preview but a PDF under the national seal, with no picture asked for.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "report/preview_form.h"
#include "rtl/tests/test_files.h"
#include "velquor/core/tests/fake_seal_service.h"
#include "velquor/core/tests/payment_test_world.h"

namespace velquor::testing {

// view is the view under test, freed and set to nullptr between the two prints; listAndTick opens it in
// area 4403 with records listed and one ticked. Expects nothing opened before it starts; office is the
// tax office whose seal picture the preview shows.
template <class View>
void ExpectPreviewThenNationalSeal(PaymentWorld& world, FakeSealService& seals, View*& view,
                                   const std::string& office, const std::function<void()>& listAndTick) {
  listAndTick();
  bool previewed = false;
  world.driver.OnNextModal([&](vcl::TCustomForm& form) {
    previewed = dynamic_cast<report::TfrxPreviewForm*>(&form) != nullptr;
    form.Close();
  });
  view->btnPrintClick(nullptr);
  EXPECT_TRUE(previewed);
  EXPECT_NE(seals.asked.find(office), std::string::npos) << seals.asked;
  view->Free();
  view = nullptr;

  world.syspzxx->zjdzqz = true;
  seals.calls.clear();
  seals.asked.clear();
  listAndTick();
  world.driver.OnNextModal([](vcl::TCustomForm& form) { form.SetModalResult(vcl::mrOk); });  // the reader hint
  view->btnPrintClick(nullptr);
  EXPECT_EQ(world.driver.PendingModalAnswers(), 0u);
  ASSERT_EQ(world.opened.size(), 1u);
  EXPECT_NE(rtl::testing::ReadBytes(world.opened[0]).find("sealed at （盖章）"), std::string::npos);
  ASSERT_FALSE(seals.calls.empty());
  EXPECT_EQ(seals.calls.back().rfind("synZjdzqz", 0), 0u);
  EXPECT_TRUE(seals.asked.empty());
}

}  // namespace velquor::testing
