#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/GlueChoiceA_bind.h"
#include "forms/GlueChoiceB_bind.h"
#include "forms/GlueChoice_bind.h"
#include "forms/GlueDerivedForm_bind.h"
#include "forms/GlueForm_bind.h"
#include "tools/formglue/component_classes.h"
#include "tools/formglue/glue_writer.h"
#include "tools/formglue/layout_glue.h"
#include "tools/formglue/shared_bases.h"
#include "vcl/controls/form.h"
#include "vcl/kernel/application.h"
#include "vcl/layout/layout_binding.h"
#include "vcl/layout/layout_error.h"
#include "vcl/layout/layout_library.h"
#include "vcl/layout/layout_parser.h"
#include "vcl/layout/standard_classes.h"

namespace formglue {
namespace {

const char kTable[] =
    "# classes\n"
    "TPanel vcl::TPanel vcl/controls/panel.h\n"
    "TButton vcl::TButton vcl/controls/button.h\n"
    "TAddressFrame forms::TAddressFrame forms/address_frame.h\n";

ComponentClasses Table(const std::string& text = kTable) {
  std::istringstream in(text);
  return ComponentClasses::Read(in, "classes.txt");
}

LayoutGlue Glue(const std::string& layout) {
  return CollectGlue(vcl::ParseLayout(layout, "Sample.lay"), "Sample", "Sample.lay");
}

std::vector<SharedBase> Bases(const std::string& text) {
  std::istringstream in(text);
  return ReadSharedBases(in, "bases.txt");
}

std::vector<std::string> MemberNames(const LayoutGlue& glue) {
  std::vector<std::string> names;
  for (const GlueMember& member : glue.members) names.push_back(member.name);
  return names;
}

TEST(FormGlueTest, MembersAreTheLayoutsOwnNamedObjectsAndHandlersEachEventOnce) {
  const LayoutGlue glue = Glue(
      "inherited Sample: TSample\n"
      "  OnCreate = FormCreate\n"
      "  inherited pnlBase: TPanel\n"
      "    OnClick = pnlClick\n"
      "    object btnNew: TButton\n"
      "      OnClick = btnNewClick\n"
      "    end\n"
      "  end\n"
      "  object TButton\n"
      "  end\n"
      "  inline frmAddress: TAddressFrame\n"
      "    inherited edtStreet: TEdit\n"
      "      OnChange = streetChange\n"
      "    end\n"
      "  end\n"
      "  object btnOther: TButton\n"
      "    OnClick = BTNNEWCLICK\n"
      "  end\n"
      "end\n");

  std::vector<std::string> members;
  for (const GlueMember& member : glue.members) members.push_back(member.name + ":" + member.className);
  EXPECT_EQ(members, (std::vector<std::string>{"btnNew:TButton", "frmAddress:TAddressFrame", "btnOther:TButton"}));
  EXPECT_EQ(glue.handlers,
            (std::vector<std::string>{"FormCreate", "pnlClick", "btnNewClick", "streetChange"}));
}

TEST(FormGlueTest, GeneratedHeadersDeclareAndBindEveryMemberAndHandler) {
  const LayoutGlue glue = Glue(
      "object Sample: TSample\n"
      "  object pnlTop: TPanel\n"
      "    object btnOK: TButton\n"
      "      OnClick = btnOKClick\n"
      "    end\n"
      "  end\n"
      "  inline frmAddress: TAddressFrame\n"
      "  end\n"
      "end\n");
  const ComponentClasses classes = Table();

  EXPECT_EQ(MembersHeaderName(glue), "forms/Sample_members.h");
  EXPECT_EQ(MembersHeaderText(glue, classes, "Sample.lay"),
            "#pragma once\n"
            "// Generated from Sample.lay by formglue: the members its components bind to. Do not edit.\n"
            "\n"
            "namespace forms {\n"
            "class TAddressFrame;\n"
            "}  // namespace forms\n"
            "namespace vcl {\n"
            "class TButton;\n"
            "class TPanel;\n"
            "}  // namespace vcl\n"
            "\n"
            "namespace forms {\n"
            "\n"
            "struct SampleMembers {\n"
            "  vcl::TPanel* pnlTop = nullptr;\n"
            "  vcl::TButton* btnOK = nullptr;\n"
            "  forms::TAddressFrame* frmAddress = nullptr;\n"
            "};\n"
            "\n"
            "}  // namespace forms\n");
  EXPECT_EQ(BinderHeaderName(glue), "forms/Sample_bind.h");
  EXPECT_EQ(BinderHeaderText(glue, classes, "Sample.lay"),
            "#pragma once\n"
            "// Generated from Sample.lay by formglue: binds a form to it. Do not edit.\n"
            "\n"
            "#include \"forms/Sample_members.h\"\n"
            "#include \"forms/address_frame.h\"\n"
            "#include \"vcl/controls/button.h\"\n"
            "#include \"vcl/controls/panel.h\"\n"
            "#include \"vcl/layout/layout_bindings.h\"\n"
            "\n"
            "namespace forms {\n"
            "\n"
            "template <class Form>\n"
            "void BindSample(Form& form) {\n"
            "  SampleMembers& members = form;\n"
            "  form.BindMember(\"pnlTop\", members.pnlTop);\n"
            "  form.BindMember(\"btnOK\", members.btnOK);\n"
            "  form.BindMember(\"frmAddress\", members.frmAddress);\n"
            "  form.BindLayoutHandler(\"btnOKClick\", &Form::btnOKClick);\n"
            "}\n"
            "\n"
            "}  // namespace forms\n");
}

TEST(FormGlueTest, ASharedBaseHoldsWhatEveryDerivedLayoutNamesAlikeAndTheirGlueLeavesItOut) {
  const std::vector<SharedBase> bases = Bases("# bases\nChoice: First Second\n");
  ASSERT_EQ(bases.size(), 1u);
  EXPECT_EQ(bases[0].layouts, (std::vector<std::string>{"First", "Second"}));
  LayoutGlue first = Glue(
      "object First: TFirst\n"
      "  OnShow = FormShow\n"
      "  object btnOK: TButton\n    OnClick = btnOKClick\n  end\n"
      "  object pnlList: TPanel\n  end\n"
      "  object lblHint: TPanel\n    OnClick = hintClick\n  end\n"
      "end\n");
  LayoutGlue second = Glue(
      "object Second: TSecond\n"
      "  object pnlList: TButton\n    OnClick = BTNOKCLICK\n  end\n"
      "  object BTNOK: TButton\n  end\n"
      "end\n");

  const LayoutGlue common = CommonGlue(bases[0], {&first, &second}, "bases.txt");
  EXPECT_EQ(common.layoutName, "Choice");
  EXPECT_EQ(common.source, "what the layouts of Choice's forms name alike");
  // pnlList is a panel in one layout and a button in the other: each form binds its own.
  EXPECT_EQ(MemberNames(common), (std::vector<std::string>{"btnOK"}));
  EXPECT_EQ(common.handlers, (std::vector<std::string>{"btnOKClick"}));
  LeaveOutBase(first, common);
  LeaveOutBase(second, common);
  EXPECT_EQ(MemberNames(first), (std::vector<std::string>{"pnlList", "lblHint"}));
  EXPECT_EQ(first.handlers, (std::vector<std::string>{"FormShow", "hintClick"}));
  EXPECT_EQ(MemberNames(second), (std::vector<std::string>{"pnlList"}));
  EXPECT_TRUE(second.handlers.empty());
}

TEST(FormGlueTest, FaultsNameTheFileAndLine) {
  struct Case {
    const char* what;
    std::function<void()> run;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a name used twice",
       [] { Glue("object Sample: TSample\n  object a: TPanel\n  end\n  object A: TButton\n  end\nend\n"); },
       "Sample.lay(4): the name A is used twice"},
      {"a class the table lacks",
       [] {
         MembersHeaderText(Glue("object Sample: TSample\n  object lbl: TLabel\n  end\nend\n"), Table(), "Sample.lay");
       },
       "Sample.lay(2): the class TLabel of lbl is not in the table of component classes"},
      {"a short row", [] { Table("TPanel vcl::TPanel\n"); },
       "classes.txt(1): a row holds a class name, its C++ type and its header"},
      {"a class listed twice", [] { Table("TPanel a::TPanel a.h\n\ntpanel b::TPanel b.h\n"); },
       "classes.txt(3): the class tpanel is listed twice"},
      {"a base without its colon", [] { Bases("# bases\nChoice First Second\n"); },
       "bases.txt(2): a row holds a base's name, a colon and the layouts of two forms or more"},
      {"a base of one form", [] { Bases("Choice: First\n"); },
       "bases.txt(1): a row holds a base's name, a colon and the layouts of two forms or more"},
      {"a base listed twice", [] { Bases("Choice: First Second\nCHOICE: Third Fourth\n"); },
       "bases.txt(2): the base CHOICE is listed twice"},
      {"layouts with nothing alike",
       [] {
         const LayoutGlue first = Glue("object First: TFirst\n  object a: TPanel\n  end\nend\n");
         const LayoutGlue second = Glue("object Second: TSecond\n  object b: TPanel\n  end\nend\n");
         CommonGlue(Bases("\nChoice: First Second\n")[0], {&first, &second}, "bases.txt");
       },
       "bases.txt(2): the layouts of Choice name nothing alike"},
  };
  for (const Case& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::exception& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.what;
    }
  }
}

// Forms bound by the glue the build generated from tests/data.
class TGlueForm : public vcl::TForm, public vcl::TLayoutBindings, public forms::GlueFormMembers {
public:
  explicit TGlueForm(vcl::TComponent* owner) : TForm(owner) { forms::BindGlueForm(*this); }
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls = vcl::MakeComponentClass<TGlueForm>("TGlueForm", &TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void FormCreate(vcl::TObject*) { createdWithButton = btnOK != nullptr; }
  void btnOKClick(vcl::TObject* sender) { clicks.push_back(sender); }
  void edtNameChange(vcl::TObject*) { ++changes; }

  bool createdWithButton = false;
  std::vector<vcl::TObject*> clicks;
  int changes = 0;
};

class TGlueDerivedForm : public TGlueForm, public forms::GlueDerivedFormMembers {
public:
  explicit TGlueDerivedForm(vcl::TComponent* owner) : TGlueForm(owner) { forms::BindGlueDerivedForm(*this); }
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls =
        vcl::MakeComponentClass<TGlueDerivedForm>("TGlueDerivedForm", &TGlueForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }

  void edtNameExit(vcl::TObject*) { ++exits; }
  int exits = 0;
};

// A shared base without a layout and two forms that derive from it, bound by the glue of tests/data.
class TGlueChoice : public vcl::TForm, public vcl::TLayoutBindings, public forms::GlueChoiceMembers {
public:
  explicit TGlueChoice(vcl::TComponent* owner) : TForm(owner) { forms::BindGlueChoice(*this); }
  virtual void btnOKClick(vcl::TObject* sender) { clicks.push_back(sender); }
  std::vector<vcl::TObject*> clicks;
};

class TGlueChoiceA : public TGlueChoice, public forms::GlueChoiceAMembers {
public:
  explicit TGlueChoiceA(vcl::TComponent* owner) : TGlueChoice(owner) { forms::BindGlueChoiceA(*this); }
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls = vcl::MakeComponentClass<TGlueChoiceA>("TGlueChoiceA", &TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  void edtNameChange(vcl::TObject*) { ++changes; }
  int changes = 0;
};

class TGlueChoiceB : public TGlueChoice, public forms::GlueChoiceBMembers {
public:
  explicit TGlueChoiceB(vcl::TComponent* owner) : TGlueChoice(owner) { forms::BindGlueChoiceB(*this); }
  static const vcl::TComponentClass& StaticClass() {
    static const vcl::TComponentClass cls = vcl::MakeComponentClass<TGlueChoiceB>("TGlueChoiceB", &TForm::StaticClass());
    return cls;
  }
  const rtl::ClassRef& ClassType() const override { return StaticClass(); }
  // Overrides the base's handler, which the base's glue registered.
  void btnOKClick(vcl::TObject* sender) override { TGlueChoice::btnOKClick(sender == btnMore ? pnlTop : sender); }
};

class GeneratedGlueTest : public ::testing::Test {
protected:
  void SetUp() override {
    vcl::RegisterStandardClasses(registry_);
    vcl::InstallLayoutBinding(registry_, library_);
  }
  void TearDown() override {
    vcl::RemoveLayoutBinding();
    vcl::Application->ProcessMessages();
  }

  rtl::ClassRegistry registry_;
  vcl::LayoutLibrary library_{std::filesystem::path(M7_SOURCE_DIR) / "tools/formglue/tests/data"};
};

TEST_F(GeneratedGlueTest, AFormsMembersAndHandlersComeFromItsLayout) {
  std::unique_ptr<TGlueForm, vcl::Freer> form(vcl::Create<TGlueForm>(nullptr));

  EXPECT_TRUE(form->createdWithButton);
  ASSERT_NE(form->pnlTop, nullptr);
  ASSERT_NE(form->edtName, nullptr);
  EXPECT_EQ(form->btnOK->Parent(), form->pnlTop);
  form->btnOK->Click();
  EXPECT_EQ(form->clicks, (std::vector<vcl::TObject*>{form->btnOK}));
  form->edtName->SetText("张三");
  EXPECT_EQ(form->changes, 1);
}

TEST_F(GeneratedGlueTest, ADerivedFormBindsItsOwnComponentsAndKeepsTheBaseFormsHandlers) {
  std::unique_ptr<TGlueDerivedForm, vcl::Freer> form(vcl::Create<TGlueDerivedForm>(nullptr));

  ASSERT_NE(form->btnOK, nullptr);
  ASSERT_NE(form->btnMore, nullptr);
  EXPECT_EQ(form->btnMore->Parent(), form->pnlTop);
  form->btnMore->Click();
  form->btnOK->Click();
  EXPECT_EQ(form->clicks, (std::vector<vcl::TObject*>{form->btnMore, form->btnOK}));
  ASSERT_TRUE(form->edtName->OnExit);
  form->edtName->OnExit(form->edtName);
  EXPECT_EQ(form->exits, 1);
}

TEST_F(GeneratedGlueTest, FormsOfASharedBaseBindItsMembersOnceAndTheirOwnBesides) {
  std::unique_ptr<TGlueChoiceA, vcl::Freer> first(vcl::Create<TGlueChoiceA>(nullptr));
  std::unique_ptr<TGlueChoiceB, vcl::Freer> second(vcl::Create<TGlueChoiceB>(nullptr));

  ASSERT_NE(first->btnOK, nullptr);
  ASSERT_NE(second->btnOK, nullptr);
  EXPECT_EQ(second->btnOK->Parent(), second->pnlTop);
  // edtName is each form's own: an edit in one, a panel in the other.
  first->edtName->SetText("张三");
  EXPECT_EQ(first->changes, 1);
  EXPECT_NE(second->edtName, nullptr);
  first->btnOK->Click();
  EXPECT_EQ(first->clicks, (std::vector<vcl::TObject*>{first->btnOK}));
  second->btnMore->Click();
  second->btnOK->Click();
  EXPECT_EQ(second->clicks, (std::vector<vcl::TObject*>{second->pnlTop, second->btnOK}));
}

}  // namespace
}  // namespace formglue
