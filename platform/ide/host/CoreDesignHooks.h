// What the design host hands the design layers of the core (which it sits
// above and which cannot call it): the confirmation dialog a container asks
// before it takes a dropped control, the one "open with" command both the
// host's shell services and the design layer's OpenFileAs run, and the
// making of web forms, which need a session.
#pragma once

#include <string>
#include <vector>

#include "platform/ide/DesignHost.h"

namespace ide {

/// Installs the hooks for a host's lifetime; the destructor takes them back.
class TCoreDesignHooks {
 public:
  /// `AOpenCommand`: the program and its fixed arguments ("xdg-open").
  explicit TCoreDesignHooks(TDesignHost& AHost, std::vector<std::string> AOpenCommand = {"xdg-open"});
  ~TCoreDesignHooks();
  TCoreDesignHooks(const TCoreDesignHooks&) = delete;
  TCoreDesignHooks& operator=(const TCoreDesignHooks&) = delete;

 private:
  TDesignHost& FHost;
  std::vector<std::string> FPreviousOpenCommand;
};

}  // namespace ide
