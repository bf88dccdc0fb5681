// zqdesign: the scriptable design host. Reads commands from the file named
// on the command line, or from standard input, one a line (see
// platform/ide/DesignHost.h); ends with status 1 at the first failing one.
#include <fstream>
#include <iostream>

#include "platform/ide/DesignHost.h"
#include "platform/ide/host/CoreDesignHooks.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "Usage: zqdesign [<script>]\n";
    return 2;
  }
  ide::TDesignHost host;
  ide::TCoreDesignHooks hooks(host);
  if (argc == 2) {
    std::ifstream in(argv[1]);
    if (!in) {
      std::cerr << "Cannot open " << argv[1] << "\n";
      return 2;
    }
    return host.Run(in, std::cout, std::cerr) ? 0 : 1;
  }
  return host.Run(std::cin, std::cout, std::cerr) ? 0 : 1;
}
