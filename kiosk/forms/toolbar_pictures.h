#pragma once

#include <QIcon>
#include <map>
#include <string>

namespace paloma {

// The pictures of the toolbar (numbers 1 to 16) and of the message box (1 to
// 7). Built-in pictures come from the desktop's icon theme; where the theme
// lacks one, a plain drawn sign stands in. An operator's file replaces the
// built-in toolbar picture of its number.
class ToolbarPictures {
public:
    static QIcon toolbarPicture(int number, const std::map<int, std::string>& files);
    static QIcon messagePicture(int style);
    static QIcon padlock();
    static QIcon goPicture();
    static QIcon splashPicture();

private:
    static QIcon themed(const char* name, const QString& fallbackText);
};

}  // namespace paloma
