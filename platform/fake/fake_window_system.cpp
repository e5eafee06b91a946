/*
 * Keeps a fake desktop as a vector of WindowInfo plus a foreground id, where 0 means none. Every
 * port action goes through act, which records the call first and then reports whether the id
 * exists, so failed actions on unknown windows also appear in actions(). Only bringToFront, lower,
 * setEnabled and close change the desktop, and only when they succeed.
 */
#include "platform/fake/fake_window_system.h"

#include <algorithm>

namespace paloma {

WindowInfo* FakeWindowSystem::find(WindowId id) {
    auto found = std::find_if(windows_.begin(), windows_.end(),
                              [id](const WindowInfo& info) { return info.id == id; });
    // The pointer points into windows_ and is invalidated by any insertion or erase, so callers
    // use it at once.
    return found == windows_.end() ? nullptr : &*found;
}

bool FakeWindowSystem::act(WindowAction action, WindowId id, const std::string& text) {
    actions_.push_back({action, id, text});
    return find(id) != nullptr;
}

std::optional<WindowInfo> FakeWindowSystem::foregroundWindow() {
    // When foreground_ names no listed window, for example one removed since, the result is empty.
    return window(foreground_);
}

std::optional<WindowInfo> FakeWindowSystem::window(WindowId id) {
    const WindowInfo* info = find(id);
    if (info == nullptr) return std::nullopt;
    return *info;
}

bool FakeWindowSystem::bringToFront(WindowId id) {
    if (!act(WindowAction::BringToFront, id)) return false;
    foreground_ = id;
    return true;
}

bool FakeWindowSystem::lower(WindowId id) {
    if (!act(WindowAction::Lower, id)) return false;
    if (foreground_ == id) foreground_ = 0;
    return true;
}

bool FakeWindowSystem::setEnabled(WindowId id, bool enabled) {
    if (!act(enabled ? WindowAction::Enable : WindowAction::Disable, id)) return false;
    // act has just confirmed the id exists, so find cannot return null here.
    find(id)->enabled = enabled;
    return true;
}

bool FakeWindowSystem::close(WindowId id) {
    if (!act(WindowAction::Close, id)) return false;
    // With WindowStays, the close is still recorded and reports success, but the window remains
    // listed.
    if (closeResponse_ == CloseResponse::WindowCloses) removeWindow(id);
    return true;
}

bool FakeWindowSystem::typeText(WindowId id, const std::string& text) {
    return act(WindowAction::TypeText, id, text);
}

bool FakeWindowSystem::sendKey(WindowId id, const std::string& keyName) {
    return act(WindowAction::SendKey, id, keyName);
}

void FakeWindowSystem::addWindow(const WindowInfo& info) {
    if (WindowInfo* existing = find(info.id)) {
        *existing = info;
        return;
    }
    windows_.push_back(info);
}

void FakeWindowSystem::removeWindow(WindowId id) {
    std::erase_if(windows_, [id](const WindowInfo& info) { return info.id == id; });
    // Removing the foreground window leaves no window in front.
    if (foreground_ == id) foreground_ = 0;
}

std::string FakeWindowSystem::typedInto(WindowId id) const {
    std::string typed;
    for (const WindowActionCall& call : actions_) {
        // Only TypeText calls count, so key names sent to the same window are not part of the
        // result.
        if (call.action == WindowAction::TypeText && call.id == id) typed += call.text;
    }
    return typed;
}

}  // namespace paloma
