/*
 * Builds the shell's parts, giving each the already-built parts it uses.
 */
#include "kiosk/shell/browser_shell.h"

namespace paloma {

// Members are built in declaration order, model first and keyboard last, so every reference passed
// here names a finished part.
BrowserShell::BrowserShell(BrowserShellDependencies deps)
    : model_(deps.context.appMode),
      messageBox_(deps.messageBoxView),
      lock_(deps.context, model_),
      tabs_({deps.context, model_, deps.browsers, deps.timers, messageBox_, deps.gate, lock_,
             deps.log, deps.hooks}),
      window_({deps.context, model_, tabs_, messageBox_, lock_, deps.log, deps.hooks, deps.focus}),
      addressBar_({deps.context, model_, tabs_, window_, messageBox_, deps.log, deps.hooks}),
      keyboard_({model_, tabs_, window_, addressBar_, deps.hooks}) {}

}  // namespace paloma
