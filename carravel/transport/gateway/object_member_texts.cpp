/*
 * Picks wanted members out of a stream of JSON events, with a depth counter in place of a tree.
 * Key marks a wanted member, and the next value event takes that mark and fills the member's text.
 * A scalar is written at once, while an object or array opens a writer that receives the nested
 * events until its own end. When an object of the chosen level closes, its members go to the
 * caller's onObject, which therefore runs inside ReadJsonEvents.
 */
#include "carravel/transport/gateway/object_member_texts.h"

#include <optional>

#include "carravel/transport/gateway/json_text.h"
#include "carravel/transport/gateway/json_events.h"

namespace carravel {

namespace {

class MemberReader : public JsonEvents {
public:
  MemberReader(const ObjectLevel& read, size_t textSize)
      : read_(read), members_(read.names.size()), textSize_(textSize) {}

  void Null() override { Scalar([](CompactJsonText& text) { text.Null(); }, true); }
  void Boolean(bool value) override {
    Scalar([value](CompactJsonText& text) { text.Boolean(value); });
  }
  void Integer(int64_t value) override {
    Scalar([value](CompactJsonText& text) { text.Integer(value); });
  }
  void Unsigned(uint64_t value) override {
    Scalar([value](CompactJsonText& text) { text.Unsigned(value); });
  }
  void Float(double value) override {
    Scalar([value](CompactJsonText& text) { text.Float(value); });
  }
  void String(std::string_view value) override {
    // Depth 0 means that the value is the whole text, so the top is neither object nor array.
    if (depth_ == 0) top_ = JsonTop::kOther;
    if (writer_) {
      writer_->String(value);
    } else if (MemberText* member = TakeWanted()) {
      member->text = value;
    }
  }
  void StartObject() override { Open(true); }
  void EndObject() override { Close(true); }
  void StartArray() override { Open(false); }
  void EndArray() override { Close(false); }
  void Key(std::string_view name) override {
    if (writer_) {
      writer_->Key(name);
    } else if (inLevelObject_ && depth_ == read_.level) {
      // An unwanted name clears the mark, and names inside an unwanted nested value fail the depth
      // test, so a deeper namesake is not mistaken for a member.
      wanted_ = IndexOf(name);
    }
  }

  JsonTop Top() const { return top_; }

private:
  std::optional<size_t> IndexOf(std::string_view name) const {
    for (size_t i = 0; i < read_.names.size(); ++i) {
      if (read_.names[i] == name) return i;
    }
    return std::nullopt;
  }

  // The member whose value comes now, reset for it (a later duplicate wins, as in the library's tree).
  MemberText* TakeWanted() {
    if (!wanted_) return nullptr;
    MemberText& member = members_[*wanted_];
    // The mark serves one value only; left set, it would let a later value overwrite this member.
    wanted_.reset();
    member = MemberText{.present = true};
    return &member;
  }

  template <class Write>
  void Scalar(Write write, bool isNull = false) {
    if (depth_ == 0) top_ = JsonTop::kOther;
    if (writer_) {
      write(*writer_);
    } else if (MemberText* member = TakeWanted()) {
      member->null = isNull;
      CompactJsonText text(member->text);
      write(text);
    }
  }

  void Open(bool object) {
    if (depth_ == 0) top_ = object ? JsonTop::kObject : JsonTop::kArray;
    if (writer_) {
      object ? writer_->StartObject() : writer_->StartArray();
    } else if (MemberText* member = TakeWanted()) {
      // A member of the top object is most of the reply as a rule (its data): room for it at once, not
      // a text grown by doubling; room not written takes no memory.
      if (read_.level == 1) member->text.reserve(textSize_);
      writer_.emplace(member->text);
      // Depth before the value opens. For {"a":{"b":1}} at level 1 it is 1, and the inner end
      // brings depth_ back from 2 to 1, which closes the writer.
      writerDepth_ = depth_;
      object ? writer_->StartObject() : writer_->StartArray();
    }
    ++depth_;
    if (object && !writer_ && depth_ == read_.level && TopWanted()) {
      inLevelObject_ = true;
      // onObject may have moved the texts out, and a member missing from this object must not show
      // the previous object's value.
      for (MemberText& member : members_) member = MemberText{};
    }
  }

  void Close(bool object) {
    --depth_;
    if (writer_) {
      object ? writer_->EndObject() : writer_->EndArray();
      if (depth_ == writerDepth_) writer_.reset();
    } else if (object && inLevelObject_ && depth_ == read_.level - 1) {
      inLevelObject_ = false;
      wanted_.reset();
      read_.onObject(members_);
    }
  }

  bool TopWanted() const { return top_ == (read_.level == 1 ? JsonTop::kObject : JsonTop::kArray); }

  // Only a reference: the ObjectLevel and the names its span points to must outlive the reader.
  const ObjectLevel& read_;
  std::vector<MemberText> members_;
  size_t textSize_;
  JsonTop top_ = JsonTop::kOther;
  int depth_ = 0;
  bool inLevelObject_ = false;
  std::optional<size_t> wanted_;
  // Writes the wanted member's object or array while it is open.
  std::optional<CompactJsonText> writer_;
  int writerDepth_ = 0;
};

}  // namespace

// The null flag is tested because a JSON null carries the text "null", which would otherwise be
// shown.
std::string ShownText(MemberText& member) { return member.null ? std::string() : std::move(member.text); }

JsonTop ReadObjectMemberTexts(std::string_view text, const ObjectLevel& read) {
  MemberReader reader(read, text.size());
  ReadJsonEvents(text, reader);
  return reader.Top();
}

}  // namespace carravel
