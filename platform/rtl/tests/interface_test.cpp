/*
 * Exercises reference-counted interfaces from both sides: the GUID lookup of QueryInterface, As
 * and Supports, and the counting done by ComPtr. Small interfaces are implemented by two counted
 * classes and one uncounted class, and the tests move pointers between them while watching the
 * count. Cell and Owned report their destruction through an int in the test's own frame, so that
 * int has to outlive the object.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "rtl/com_ptr.h"
#include "rtl/interface.h"
#include "rtl/interfaced_object.h"

namespace rtl {
namespace {

struct IReader : IInterface {
  static constexpr Guid IID = Guid::Parse("{1D0C6A8E-51F2-4B07-9E3A-2C54B1A70F01}");
  virtual int Read() = 0;
};

struct IWriter : IInterface {
  static constexpr Guid IID = Guid::Parse("{1D0C6A8E-51F2-4B07-9E3A-2C54B1A70F02}");
  virtual void Write(int value) = 0;
};

struct IUnrelated : IInterface {
  static constexpr Guid IID = Guid::Parse("{1D0C6A8E-51F2-4B07-9E3A-2C54B1A70F03}");
  virtual void Nothing() = 0;
};

// BaseInterface tells the lookup which interface this one extends. PeekCell lists only IPeekReader
// and still answers for IReader.
struct IPeekReader : IReader {
  static constexpr Guid IID = Guid::Parse("{1D0C6A8E-51F2-4B07-9E3A-2C54B1A70F04}");
  using BaseInterface = IReader;
  virtual int Peek() = 0;
};

static_assert(IidOf<IReader>() == IReader::IID);
// This is the well-known IID of COM's IUnknown, so IInterface has the same identity as COM's root
// interface.
static_assert(IidOf<IInterface>() == Guid::Parse("{00000000-0000-0000-C000-000000000046}"));
static_assert(!Interface<int>);

// Counts its destructions, so a test sees exactly when the last reference went.
class Cell : public InterfacedObject<IReader, IWriter> {
public:
  explicit Cell(int* destroyed) : destroyed_(destroyed) {}
  ~Cell() override { ++*destroyed_; }
  int Read() override { return value_; }
  void Write(int value) override { value_ = value; }

private:
  int* destroyed_;
  int value_ = 0;
};

class PeekCell : public InterfacedObject<IPeekReader> {
public:
  int Read() override { return 7; }
  int Peek() override { return 8; }
};

// AddRef and Release do not steer the lifetime here. Only an explicit delete runs the destructor
// and raises the counter.
class Owned : public UncountedObject<IReader> {
public:
  explicit Owned(int* destroyed) : destroyed_(destroyed) {}
  ~Owned() override { ++*destroyed_; }
  int Read() override { return 3; }

private:
  int* destroyed_;
};

TEST(InterfaceTest, QueryInterfaceAnswersListedInterfacesByGuid) {
  int destroyed = 0;
  ComPtr<IReader> reader(new Cell(&destroyed));
  ComPtr<IWriter> writer;
  // QueryInterface writes a pointer that already carries its reference, and writer takes it over
  // without adding another.
  ASSERT_EQ(reader->QueryInterface(IWriter::IID, writer.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_TRUE(writer);
  writer->Write(42);
  EXPECT_EQ(reader->Read(), 42);  // same object behind both interfaces

  void* out = &destroyed;  // a stale value that must be cleared
  EXPECT_EQ(reader->QueryInterface(IUnrelated::IID, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // IReader is supported, so the error comes from the missing out pointer alone.
  EXPECT_EQ(reader->QueryInterface(IReader::IID, nullptr), E_POINTER);

  // The identity: asking for IInterface through either interface gives the same pointer.
  ComPtr<IInterface> viaReader;
  ComPtr<IInterface> viaWriter;
  ASSERT_EQ(reader->QueryInterface(IInterface::IID, viaReader.ReleaseAndGetAddressOf()), S_OK);
  ASSERT_EQ(writer->QueryInterface(IInterface::IID, viaWriter.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(viaReader, viaWriter);
  EXPECT_EQ(destroyed, 0);
}

TEST(InterfaceTest, ExtendedInterfaceAnswersForItsBase) {
  ComPtr<IPeekReader> peek = MakeCom<PeekCell>();
  ComPtr<IReader> reader = peek.As<IReader>();
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->Read(), 7);
  // The way back from base to extended interface also goes through the GUID. The temporary ComPtr
  // holds its reference until the end of the full expression, so the call to Peek has a live
  // object.
  EXPECT_EQ(reader.As<IPeekReader>()->Peek(), 8);
  EXPECT_FALSE(peek.As<IWriter>());
}

TEST(InterfaceTest, ReferenceCountDeletesAtZero) {
  int destroyed = 0;
  // This raw pointer holds no reference. It may be used only while a ComPtr keeps the cell alive,
  // which is why RefCount is not asked after the block.
  Cell* cell = new Cell(&destroyed);
  EXPECT_EQ(cell->RefCount(), 0u);  // born uncounted; the first holder takes it to 1
  {
    ComPtr<IReader> reader(cell);
    EXPECT_EQ(cell->RefCount(), 1u);
    ComPtr<IWriter> writer = reader.As<IWriter>();
    EXPECT_EQ(cell->RefCount(), 2u);
    // Both calls return the new count: 2 goes to 3 and back to 2.
    EXPECT_EQ(reader->AddRef(), 3u);
    EXPECT_EQ(reader->Release(), 2u);
    // Now writer alone holds the cell, so the count falls to 1 and the destructor waits for the
    // end of the block.
    reader.Reset();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(cell->RefCount(), 1u);
  }
  EXPECT_EQ(destroyed, 1);
}

// Four threads make 20,000 copies each, so 80,000 additions race with as many releases. A lost
// update would leave a count other than 1 or destroy the cell too early.
TEST(InterfaceTest, ConcurrentAddRefAndRelease) {
  int destroyed = 0;
  ComPtr<IReader> reader(new Cell(&destroyed));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Captured by reference, so starting a thread adds no count. The test must leave reader
    // unchanged until the threads are joined.
    threads.emplace_back([&reader] {
      for (int i = 0; i < 20000; ++i) {
        ComPtr<IReader> copy = reader;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(static_cast<Cell*>(reader.Get())->RefCount(), 1u);
  reader.Reset();
  EXPECT_EQ(destroyed, 1);
}

TEST(InterfaceTest, ComPtrCopyMoveAndAssign) {
  // Both cells raise the same counter: 1 means one of them is gone, 2 means both.
  int destroyed = 0;
  Cell* first = new Cell(&destroyed);
  Cell* second = new Cell(&destroyed);
  ComPtr<Cell> a(first);
  ComPtr<Cell> b = a;  // copy: one more reference
  EXPECT_EQ(first->RefCount(), 2u);
  ComPtr<Cell> c = std::move(b);  // move: no change, source emptied
  EXPECT_EQ(first->RefCount(), 2u);
  EXPECT_FALSE(b);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(c, a);

  c = second;  // assigning releases the old object, adds to the new one
  EXPECT_EQ(first->RefCount(), 1u);
  EXPECT_EQ(second->RefCount(), 1u);
  // c is the only holder of second, so releasing before adding would delete the object being
  // assigned.
  c = c;  // self-assignment keeps the object alive
  EXPECT_EQ(second->RefCount(), 1u);
  EXPECT_EQ(c, second);
  EXPECT_NE(c, a);

  ComPtr<IReader> converted = c;  // to an interface of the object
  EXPECT_EQ(second->RefCount(), 2u);
  // The reference of c moves into a, so second stays at 2, held by a and converted.
  a = std::move(c);  // releases first, which had one reference left
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(second->RefCount(), 2u);
  a.Reset();
  converted.Reset();
  EXPECT_EQ(destroyed, 2);
}

TEST(InterfaceTest, AttachAndDetachMoveOwnershipWithoutCounting) {
  int destroyed = 0;
  ComPtr<Cell> holder = MakeCom<Cell>(&destroyed);
  // The one reference now belongs to raw, and nothing releases it until Attach hands it to a
  // holder again.
  Cell* raw = holder.Detach();
  EXPECT_FALSE(holder);
  EXPECT_EQ(raw->RefCount(), 1u);
  ComPtr<Cell> again;
  // Attach takes over the existing count. Constructing a ComPtr from raw would make it 2, and the
  // cell would never reach zero.
  again.Attach(raw);
  EXPECT_EQ(raw->RefCount(), 1u);
  again = nullptr;
  EXPECT_EQ(destroyed, 1);
}

TEST(InterfaceTest, Supports) {
  int destroyed = 0;
  ComPtr<IReader> reader(new Cell(&destroyed));
  ComPtr<IWriter> writer;
  EXPECT_TRUE(Supports(reader, writer));
  EXPECT_TRUE(writer);
  ComPtr<IUnrelated> unrelated;
  EXPECT_FALSE(Supports(reader, unrelated));
  EXPECT_FALSE(unrelated);
  EXPECT_TRUE(Supports(reader.Get(), IWriter::IID));
  EXPECT_FALSE(Supports(reader.Get(), IUnrelated::IID));
  EXPECT_FALSE(Supports(static_cast<IReader*>(nullptr), IReader::IID));
  // The queries by IID alone must give back whatever reference they take, or the count would
  // exceed 2.
  EXPECT_EQ(static_cast<Cell*>(reader.Get())->RefCount(), 2u);  // reader and writer, nothing leaked
}

TEST(InterfaceTest, UncountedObjectLivesUntilItsOwnerDeletesIt) {
  int destroyed = 0;
  Owned* owned = new Owned(&destroyed);
  EXPECT_EQ(owned->AddRef(), Owned::kNotCounted);
  {
    ComPtr<IReader> reader(owned);
    ComPtr<IInterface> identity;
    EXPECT_EQ(reader->QueryInterface(IInterface::IID, identity.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(reader->Read(), 3);
  }
  EXPECT_EQ(owned->Release(), Owned::kNotCounted);
  EXPECT_EQ(destroyed, 0);
  // The ComPtrs are gone by now. One that outlived the delete would call Release on a dead object.
  delete owned;
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace rtl
