#pragma once

#include "common/rfs/rfs.h"

namespace paloma {

// The RFS object of the Filtvault library, which the set-up wizard uses to edit list
// files. It behaves like the kiosk's own object except that resource addresses
// ("http://res://...") get no free pass: outside the kiosk there is no browser whose
// internal pages need one.
RFS CreateFiltvaultRfs();

}  // namespace paloma
