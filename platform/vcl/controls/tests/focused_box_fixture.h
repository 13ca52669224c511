#pragma once
// Test helper: a shown form holding one box of type Box with the focus, its OnChange calls counted, and
// the user's typing and keys sent through the input dispatcher.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vcl/controls/form.h"
#include "vcl/kernel/input_dispatcher.h"

namespace vcl::testing {

template <class Box>
class FocusedBoxFixture : public ::testing::Test {
protected:
  void SetUp() override {
    form.reset(vcl::Create<TForm>(nullptr));
    box = new Box(form.get());
    box->SetParent(form.get());
    box->OnChange = [this](TObject*) { ++changes; };
    form->Show();
    box->SetFocus();
  }

  // One character message each, as typing sends them.
  void Type(const std::u32string& keys) {
    for (char32_t ch : keys) InputDispatcher().KeyPress(*form, ch);
  }
  void Key(uint16_t key, TShiftState shift = {}) { InputDispatcher().Key(*form, key, shift); }

  std::unique_ptr<TForm, Freer> form;
  Box* box = nullptr;
  int changes = 0;
};

}  // namespace vcl::testing
