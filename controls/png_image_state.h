#pragma once
// TPNGImageState: a picture that shows one of three states (StateIndex 1 to 3; a state without a picture
// cannot be chosen) and its own disabled picture. The mouse changes nothing but fires enter and leave.

#include "controls/png_picture_control.h"

namespace controls {

class TPNGImageState : public TPngPictureControl {
public:
  explicit TPNGImageState(vcl::TComponent* owner);
  static const vcl::TComponentClass& StaticClass();
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  static const rtl::PropertyTable<TPNGImageState>& StaticProperties();
  rtl::PropertyTarget Properties() override { return StaticProperties().Bind(*this); }

  vcl::TPngImage& PngState1() { return state1_; }
  vcl::TPngImage& PngState2() { return state2_; }
  vcl::TPngImage& PngState3() { return state3_; }
  vcl::TPngImage& StateDisabled() { return stateDisabled_; }
  void SetPngState1(const vcl::TPngImage& png) { state1_.Assign(png); }
  void SetPngState2(const vcl::TPngImage& png) { state2_.Assign(png); }
  void SetPngState3(const vcl::TPngImage& png) { state3_.Assign(png); }
  void SetStateDisabled(const vcl::TPngImage& png) { stateDisabled_.Assign(png); }
  int StateIndex() const { return stateIndex_; }
  // 2 and 3 choose their state, any other value state 1; ignored when that state has no picture.
  void SetStateIndex(int index);

  void WndProc(vcl::TMessage& message) override;

protected:
  vcl::TPngImage& NormalPicture() override { return state1_; }
  const vcl::TPngImage& DisabledPicture() override { return stateDisabled_; }
  bool OnlyGrows() const override { return true; }

private:
  vcl::TPngImage state1_, state2_, state3_, stateDisabled_;
  int stateIndex_ = 1;
};

}  // namespace controls
