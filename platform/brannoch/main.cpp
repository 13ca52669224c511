// Brannoch, the child process of Carravel: serves its parent's calls over the named pipe given by "pid=".

#include "child_session.h"
#include "method_table.h"

int main(int argc, char** argv) {
  const std::string pipeName = brannoch::PipeNameFromArguments(argc, argv);
  if (pipeName.empty()) return 2;
  return brannoch::RunChildSession(pipeName, brannoch::StandardMethods());
}
