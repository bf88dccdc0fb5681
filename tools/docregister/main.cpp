// docregister [parameters]: registers the components' help with the IDE's
// help system (or removes it with -u or /u) by running the IDE's help
// registration utility on "h2reg.ini" beside this program. Every parameter
// reaches the utility as it stands; the exit code is the utility's. With
// -h, --help or /? it prints its usage; what is missing it names.
#include <iostream>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "tools/docregister/DocRegister.h"

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> params(argv + 1, argv + argc);
    return docregister::Run(params, rtl::ExtractFilePath(rtl::ExecutablePath()), std::cout);
  } catch (const rtl::Exception& e) {
    std::cout << e.ClassName() << ": " << e.Message() << std::endl;
    return docregister::kFailed;
  }
}
