// Brannoch, the child process of Carravel: serves its parent's calls over the named pipe given by "pid=".

#include <memory>

#include "child_session.h"
#include "http_methods.h"
#include "method_table.h"

int main(int argc, char** argv) {
  const std::string pipeName = brannoch::PipeNameFromArguments(argc, argv);
  if (pipeName.empty()) return 2;
  brannoch::PipeNotifier notifier;
  auto http = std::make_shared<brannoch::HttpMethodsState>();
  http->notifier = &notifier;
  brannoch::MethodTable methods = brannoch::StandardMethods();
  brannoch::AddHttpMethods(methods, http);
  return brannoch::RunChildSession(pipeName, methods, &notifier);
}
