/*
 * Builds the `--text` report. It picks the log from `--log` or from the registered folder and
 * drives an EventViewerPresenter through the same View menu items the window uses. It then prints
 * the presenter's rows as tab-separated lines on `out`, or its status text on `err` when the log
 * is not readable.
 */
#include "logmont/core/event_text_report.h"

#include "logmont/core/event_log_file.h"
#include "logmont/core/event_viewer_presenter.h"

namespace paloma {

int EventTextReport::run(const LogmontOptions& options,
                         const std::function<std::string()>& registeredFolder, std::ostream& out,
                         std::ostream& err) {
    // With `--log`, the folder given to the presenter is the named file's own folder, so a named
    // log's comments mention that folder (see the config.xml path in the tests).
    std::string folder =
        options.logFile ? EventLogFile::folderOf(*options.logFile) : registeredFolder();
    EventLogFile log(options.logFile ? *options.logFile : EventLogFile::pathInFolder(folder));
    EventViewerPresenter presenter(log, folder);
    // Nothing calls onResize here: each onViewMenu call reloads the log, and the filter call
    // always comes last, so the rows reflect both settings.
    if (options.order == SortOrder::OldestFirst) {
        presenter.onViewMenu(EventViewerPresenter::kOldestFirstItem);
    }
    presenter.onViewMenu(options.filter);

    // A missing registered log ends with exit 0, since there is nothing to show yet. A missing or
    // unreadable `--log` file ends with exit 2. The status text goes to `err` in both cases.
    if (presenter.logStatus() != EventLogSource::Status::Ok) {
        err << "logmont: " << presenter.statusText() << "\n";
        return options.logFile ? kExitUsage : kExitOk;
    }
    writeRows(presenter.rows(), out);
    return kExitOk;
}

void EventTextReport::writeRows(const std::vector<EventRow>& rows, std::ostream& out) {
    for (const EventRow& row : rows) {
        // The icon is written as the integer value of its enum; the other fields are written as
        // they are.
        out << static_cast<int>(row.icon) << '\t' << row.message << '\t' << row.date << '\t'
            << row.time << '\t' << row.comment << '\n';
    }
    out.flush();
}

}  // namespace paloma
