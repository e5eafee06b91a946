#pragma once

#include <array>
#include <string>

namespace paloma {

// Toolbar captions from lang.ini, indexed by toolbar button number (1..22).
// Only buttons that have a caption key carry an entry; the rest stay empty.
class ButtonCaptions {
public:
    static constexpr int kButtonCount = 22;

    ButtonCaptions();

    // True when lang.ini existed at start-up; only then are captions applied.
    bool fromFile() const { return fromFile_; }
    void setFromFile(bool fromFile) { fromFile_ = fromFile; }

    const std::string& caption(int buttonNumber) const;
    void setCaption(int buttonNumber, std::string caption);

    struct Key {
        const char* iniKey;
        int button;
        const char* defaultCaption;
    };
    // The fifteen keys of the "Lang" section with their buttons and defaults.
    static const std::array<Key, 15>& keys();

private:
    bool fromFile_ = false;
    std::array<std::string, kButtonCount + 1> captions_;
};

}  // namespace paloma
