/*
 * Stands in for the open and save dialogs. Both route through one helper that logs the kind and
 * request, then takes the next scripted answer from a single first-in-first-out queue. When the
 * queue is empty the helper answers as a cancelled dialog.
 */
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ports/dialogs.h"

namespace paloma {

enum class FileDialogKind { Open, Save };

struct FileDialogCall {
    FileDialogKind kind = FileDialogKind::Open;
    FileDialogRequest request;
};

// Records every dialog; answers come from the scripted queue, else the user
// cancels.
class FakeFileDialogs : public FileDialogs {
public:
    std::optional<std::string> openFile(const FileDialogRequest& request) override {
        return answer(FileDialogKind::Open, request);
    }
    std::optional<std::string> saveFile(const FileDialogRequest& request) override {
        return answer(FileDialogKind::Save, request);
    }

    // An empty optional scripts a cancelled dialog.
    void queueAnswer(std::optional<std::string> path) { answers_.push_back(std::move(path)); }
    const std::vector<FileDialogCall>& calls() const { return calls_; }
    // Only the call log is cleared; answers still queued stay for later dialogs.
    void clear() { calls_.clear(); }

private:
    // Open and save draw from the same queue, so answers are used in call order whatever the
    // dialog kind.
    std::optional<std::string> answer(FileDialogKind kind, const FileDialogRequest& request) {
        calls_.push_back({kind, request});
        if (answers_.empty()) return std::nullopt;
        std::optional<std::string> path = answers_.front();
        answers_.pop_front();
        return path;
    }

    std::vector<FileDialogCall> calls_;
    std::deque<std::optional<std::string>> answers_;
};

}  // namespace paloma
