#pragma once
// A report dataset: the name a template knows (UserName) for an in-memory dataset of the view.

#include <string>

namespace vcl {
class TClientDataSet;
}

namespace report {

class TfrxDBDataset {
public:
  std::string UserName;
  vcl::TClientDataSet* DataSet = nullptr;
};

}  // namespace report
