#pragma once

#include <QIcon>

#include "logmont/core/event_icon.h"

namespace paloma {

// Draws the seven row pictures: a coloured disc with a sign, so that starts,
// stops, failures and security events tell apart at a glance.
class EventIconPainter {
public:
    static QIcon icon(EventIcon icon);
};

}  // namespace paloma
