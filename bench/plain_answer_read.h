#pragma once
// The plain side of a list view that takes an answer: the least work any view of that answer does. Each
// iteration reads the answer's shown members by name into texts and writes the view's texts into a plain
// grid in one update; where the view's loop takes the stand-in's hand-over too, the read starts from a
// plain copy of the same answer.

#include <benchmark/benchmark.h>

#include <charconv>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "grid/adv_string_grid.h"
#include "plain_grid_texts.h"

// A number as the standard library prints it fastest: an amount with two decimals, a count whole.
inline void PlainNumberText(double value, std::string& text) {
  char buffer[32];
  const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  text.assign(buffer, printed.ptr);
}

inline void PlainNumberText(long long value, std::string& text) {
  char buffer[24];
  text.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// A member's text: a string copied, a number printed, an array's elements joined by commas, else empty.
inline void PlainMemberText(const nlohmann::json& value, std::string& text) {
  if (value.is_string()) {
    text = value.get_ref<const std::string&>();
  } else if (value.is_number_integer()) {
    PlainNumberText(value.get<long long>(), text);
  } else if (value.is_number()) {
    PlainNumberText(value.get<double>(), text);
  } else if (value.is_array()) {
    text.clear();
    std::string element;
    for (const nlohmann::json& item : value) {
      PlainMemberText(item, element);
      if (!text.empty()) text += ',';
      text += element;
    }
  } else {
    text.clear();
  }
}

// The named members of each object of rows, by plain finds, into texts, names.size() a row; a member
// the row lacks reads as an empty text.
inline void ReadMemberTexts(const nlohmann::json& rows, std::span<const std::string> names,
                            std::vector<std::string>& texts) {
  texts.resize(rows.size() * names.size());
  size_t i = 0;
  for (const nlohmann::json& row : rows) {
    for (const std::string& name : names) {
      const auto found = row.find(name);
      if (found != row.end()) PlainMemberText(*found, texts[i]);
      else texts[i].clear();
      ++i;
    }
  }
}

// The read alone, in each iteration: the plain copy of an answer of records that a stand-in's hand-over of
// them is held against. The texts keep their room from one iteration to the next: the least a read costs,
// and free of the allocator's returning and fetching memory between iterations.
template <class Read>
void ReadAnswerEachIteration(benchmark::State& state, Read read) {
  std::vector<std::string> texts;
  for (auto _ : state) {
    read(texts);
    benchmark::DoNotOptimize(texts.data());
  }
}

// The plain side: read(texts) takes the answer's shown members into texts (kept as above), then the
// view's texts are written into a grid of its own, both in each iteration, after one untimed write.
template <class Read>
void ReadAnswerAndWriteTextsEachIteration(benchmark::State& state, Read read, const std::vector<std::string>& texts,
                                          int columns, bool checkBoxes) {
  auto* grid = vcl::Create<grid::TAdvStringGrid>(nullptr);
  WriteGridTexts(*grid, texts, columns, checkBoxes);
  std::vector<std::string> readTexts;
  for (auto _ : state) {
    read(readTexts);
    WriteGridTexts(*grid, texts, columns, checkBoxes);
    benchmark::DoNotOptimize(readTexts.data());
  }
  grid->Free();
}
