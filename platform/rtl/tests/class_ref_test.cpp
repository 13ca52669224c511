/*
 * Checks class references, which answer questions about a class's ancestors and create instances
 * of it, and the registry that finds them by name. One small shape hierarchy is described by
 * constants, and the tests compare the addresses of these, so a lookup has to return the
 * registered object itself and not a copy. The fixture tests each work on a registry of their own,
 * while the last test uses the process-wide one and takes its entry out again.
 */
#include "rtl/class_ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "rtl/class_registry.h"

namespace rtl {
namespace {

class Shape {
public:
  explicit Shape(int size) : size_(size) {}
  // Virtual because the tests delete circles, squares and cubes through unique_ptr<Shape>.
  virtual ~Shape() = default;
  virtual std::string Kind() const = 0;
  int Size() const { return size_; }

private:
  int size_;
};

class Circle : public Shape {
public:
  using Shape::Shape;
  std::string Kind() const override { return "circle"; }
};

class Square : public Shape {
public:
  using Shape::Shape;
  std::string Kind() const override { return "square"; }
};

class Cube : public Square {
public:
  using Square::Square;
  std::string Kind() const override { return "cube"; }
};

// Children below hold the address of their parent's constant, so a parent has to be declared
// before its children.
const TypedClassRef<Shape, int> kShapeClass("TShape", nullptr, nullptr);  // abstract
const auto kCircleClass = MakeClassRef<Circle, Shape, int>("TCircle", &kShapeClass);
const auto kSquareClass = MakeClassRef<Square, Shape, int>("TSquare", &kShapeClass);
// Parent link and factory type are separate: the parent is TSquare, yet the factory returns Shape,
// so As<Square, int>() on this class gives null.
const auto kCubeClass = MakeClassRef<Cube, Shape, int>("TCube", &kSquareClass);
const ClassRef kPlainClass("TPlain", nullptr);  // a class with no factory

TEST(ClassRefTest, InheritsFromWalksTheParents) {
  struct Case {
    const ClassRef& cls;
    const ClassRef& ancestor;
    bool expected;
  } cases[] = {
      {kCubeClass, kCubeClass, true},    {kCubeClass, kSquareClass, true},   {kCubeClass, kShapeClass, true},
      {kCubeClass, kCircleClass, false}, {kSquareClass, kCubeClass, false},  {kShapeClass, kSquareClass, false},
      {kCircleClass, kPlainClass, false},
  };
  // Each pair is asked by reference and by name, and both answers must agree. A class counts as
  // its own ancestor, and the walk only goes up: TCube reaches TShape through TSquare, but TSquare
  // does not reach TCube.
  for (const Case& c : cases) {
    EXPECT_EQ(c.cls.InheritsFrom(c.ancestor), c.expected) << c.cls.ClassName() << " " << c.ancestor.ClassName();
    EXPECT_EQ(c.cls.InheritsFrom(c.ancestor.ClassName()), c.expected) << c.cls.ClassName();
  }
  EXPECT_TRUE(kCubeClass.InheritsFrom("tshape"));
  EXPECT_EQ(kCubeClass.ClassParent(), &kSquareClass);
  EXPECT_EQ(kShapeClass.ClassParent(), nullptr);
}

TEST(ClassRefTest, TypedViewOnlyForTheFactoryShape) {
  const ClassRef& cls = kCubeClass;
  // The inner parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  ASSERT_NE((cls.As<Shape, int>()), nullptr);
  EXPECT_EQ((cls.As<Square, int>()), nullptr);
  EXPECT_EQ((cls.As<Shape>()), nullptr);
  // The argument types must match exactly; that an int converts to long does not help.
  EXPECT_EQ((cls.As<Shape, long>()), nullptr);
  EXPECT_EQ((kPlainClass.As<Shape, int>()), nullptr);
  // Typed raises where As would answer null.
  EXPECT_THROW(cls.Typed<Shape>(), EClassError);

  std::unique_ptr<Shape> cube(cls.Typed<Shape, int>().Create(4));
  EXPECT_EQ(cube->Kind(), "cube");
  EXPECT_EQ(cube->Size(), 4);
  EXPECT_TRUE(kShapeClass.IsAbstract());
  EXPECT_THROW(kShapeClass.Create(1), EClassError);
}

class ClassRegistryTest : public ::testing::Test {
protected:
  ClassRegistry registry;
};

TEST_F(ClassRegistryTest, FindsIgnoringCaseAndCreatesTheRightClass) {
  registry.Register(kCircleClass);
  registry.Register(kSquareClass);
  registry.Register(kCubeClass);
  struct Case {
    const char* name;
    const char* kind;
  } cases[] = {{"TCircle", "circle"}, {"tsquare", "square"}, {"TCUBE", "cube"}, {"tCuBe", "cube"}};
  for (const Case& c : cases) {
    std::unique_ptr<Shape> shape(registry.Create<Shape, int>(c.name, 9));
    EXPECT_EQ(shape->Kind(), c.kind) << c.name;
    EXPECT_EQ(shape->Size(), 9);
  }
  EXPECT_EQ(registry.Find("tsquare"), &kSquareClass);
  // One letter short, then one too many: a shared prefix is no match.
  EXPECT_EQ(registry.Find("TSquar"), nullptr);
  EXPECT_EQ(registry.Find("TSquaree"), nullptr);
  EXPECT_THROW(registry.Get("TTriangle"), EClassNotFound);
  EXPECT_THROW((registry.Create<Shape, int>("TTriangle", 1)), EClassNotFound);
  // The name is found here, but its factory is typed for Shape, hence a different error from the
  // unknown name above.
  EXPECT_THROW((registry.Create<Square, int>("TCube", 1)), EClassError);  // not made as Square
}

TEST_F(ClassRegistryTest, NamesAliasesAndConflicts) {
  registry.Register(kCircleClass);
  registry.Register("view-1001", kSquareClass);  // a class filed under an id
  registry.Register("VIEW-1002", kSquareClass);
  registry.Register("tcircle", kCircleClass);  // the same class again: nothing changes
  EXPECT_THROW(registry.Register("TCIRCLE", kSquareClass), EClassError);
  EXPECT_THROW(registry.Register("", kSquareClass), EClassError);
  EXPECT_EQ(registry.Find("View-1001"), &kSquareClass);
  EXPECT_EQ(registry.Find("TCircle"), &kCircleClass);

  std::vector<ClassRegistry::Entry> list = registry.List();
  ASSERT_EQ(list.size(), 3u);
  // Byte order would put VIEW-1002 before view-1001, as 'V' (86) is less than 'v' (118).
  EXPECT_EQ(list[0].name, "TCircle");  // as first registered, ordered ignoring case
  EXPECT_EQ(list[1].name, "view-1001");
  EXPECT_EQ(list[2].name, "VIEW-1002");
  EXPECT_EQ(list[2].cls, &kSquareClass);

  EXPECT_TRUE(registry.Unregister("tcircle"));
  EXPECT_FALSE(registry.Unregister("tcircle"));
  EXPECT_EQ(registry.Find("TCircle"), nullptr);
  registry.Unregister(kSquareClass);  // every name it held
  EXPECT_TRUE(registry.List().empty());
  registry.Register("TCircle", kSquareClass);  // a freed name can be taken by another class
  EXPECT_EQ(registry.Find("tcircle"), &kSquareClass);
}

TEST_F(ClassRegistryTest, ConcurrentRegistrationAndLookup) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < 200; ++i) {
        // Names differ by thread and index, so no two registrations conflict and a lost one shows
        // in the final count: 4 * 200 = 800.
        std::string name = "C" + std::to_string(t) + "_" + std::to_string(i);
        registry.Register(name, kCircleClass);
        EXPECT_EQ(registry.Find(name), &kCircleClass);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(registry.List().size(), 800u);
}

TEST(ClassRegistryGlobalTest, OneRegistryForTheProcess) {
  ClassRegistry::Global().Register("TGlobalCube", kCubeClass);
  EXPECT_EQ(ClassRegistry::Global().Find("tglobalcube"), &kCubeClass);
  // The global registry outlives this test, so the entry must not stay behind for others.
  ClassRegistry::Global().Unregister(kCubeClass);
  EXPECT_EQ(ClassRegistry::Global().Find("TGlobalCube"), nullptr);
}

}  // namespace
}  // namespace rtl
