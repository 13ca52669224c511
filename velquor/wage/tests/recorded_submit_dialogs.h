#pragma once
// Test support: submission dialogs that keep what they told and asked, answering the questions in turn
// from the queued answers (Yes once they run out).

#include <string>
#include <vector>

#include "velquor/wage/large_wage_check.h"

namespace velquor::testing {

struct RecordedSubmitDialogs {
  std::vector<std::string> told, asked;
  std::vector<bool> answers;

  SubmitDialogs Dialogs() {
    return {[this](const std::string& text) { told.push_back(text); },
            [this](const std::string& text) {
              asked.push_back(text);
              const size_t index = asked.size() - 1;
              return index < answers.size() ? answers[index] : true;
            }};
  }
};

}  // namespace velquor::testing
