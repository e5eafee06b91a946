#pragma once

#include <optional>
#include <string>

namespace paloma {

enum class MessageIcon { None, Information, Question, Warning, Error };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageResult { Ok, Cancel, Yes, No };

// The system message box, for administrators and start-up failures. Members of
// the public see the kiosk's own message box instead.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageResult show(MessageIcon icon, const std::string& title, const std::string& text,
                               MessageButtons buttons) = 0;
};

struct FileDialogRequest {
    std::string title;
    // Filter in the "Description|*.ext|Description|*.ext|" form the settings use.
    std::string filter;
    std::string initialPath;
};

// File open and save dialogs; an empty optional means the user cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
};

}  // namespace paloma
