#pragma once

#include <QString>

#include "platform/ports/dialogs.h"

namespace paloma {

// File open and save dialogs of Qt (its own widgets, never a desktop portal).
class QtFileDialogs : public FileDialogs {
public:
    std::optional<std::string> openFile(const FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const FileDialogRequest& request) override;

    // "Text|*.txt|All|*.*|" becomes "Text (*.txt);;All (*.*)".
    static QString toQtFilter(const std::string& filter);
};

}  // namespace paloma
