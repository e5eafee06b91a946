/*
 * Maps picture numbers to icon file names and looks for each file, plus the logo, in the Icons
 * folder under a program folder.
 */
#include "kiosk/shell/toolbar_icons.h"

namespace paloma {

const std::map<int, std::string>& ToolbarIcons::fileNames() {
    // Pictures 13 and 16 have no file here, so resolve never replaces them.
    static const std::map<int, std::string> names{
        {1, "back.ico"},     {2, "forward.ico"}, {3, "home.ico"},  {4, "stop.ico"},
        {5, "refresh.ico"},  {6, "search.ico"},  {7, "mail.ico"},  {8, "print.ico"},
        {9, "keyboard.ico"}, {10, "news.ico"},   {11, "chat.ico"}, {12, "newtab.ico"},
        {14, "up.ico"},      {15, "down.ico"},
    };
    return names;
}

IconReplacements ToolbarIcons::resolve(const FileSystem& files, const std::string& programFolder) {
    IconReplacements replacements;
    const std::string folder = programFolder + "/" + kFolderName;
    // No Icons folder means empty replacements and no logo.
    if (!files.isDirectory(folder)) return replacements;
    for (const auto& [picture, fileName] : fileNames()) {
        const std::string path = folder + "/" + fileName;
        if (files.exists(path)) replacements.pictures[picture] = path;
    }
    const std::string logo = folder + "/" + kLogoFileName;
    if (files.exists(logo)) replacements.logo = logo;
    return replacements;
}

}  // namespace paloma
