/*
 * Keeps the viewer's state (filter, order, rows, menu and status text) and rebuilds it from the
 * log source. Each load rereads the whole log, classifies every line in file order and keeps those
 * the filter matches. It then reverses them for newest first, composes the status text and tells
 * the listener. Menu selections change the filter or the order, rebuild the menu's check marks and
 * reload. The first resize does the first load.
 */
#include "logmont/core/event_viewer_presenter.h"

#include <algorithm>
#include <utility>

#include "logmont/core/event_classifier.h"

namespace paloma {

EventViewerPresenter::EventViewerPresenter(EventLogSource& source, std::string configFolder)
    : source_(source), configFolder_(std::move(configFolder)) {
    // The menu exists from construction; the rows stay empty until onResize or onViewMenu loads
    // them.
    buildMenu();
}

const std::array<std::string_view, 4>& EventViewerPresenter::columnCaptions() {
    static const std::array<std::string_view, 4> captions{"Event", "Date", "Time", "Comments"};
    return captions;
}

void EventViewerPresenter::onResize() {
    if (!firstResize_) return;
    firstResize_ = false;
    load();
}

void EventViewerPresenter::onViewMenu(int index) {
    // Indices that forIndex accepts are categories, 8 and 9 are the orders. Anything else, such as
    // the separator at 7, -1 or 10, returns with no reload and no listener call.
    if (std::optional<EventFilter> filter = EventFilter::forIndex(index)) {
        filter_ = *filter;
    } else if (index == kNewestFirstItem) {
        order_ = SortOrder::NewestFirst;
    } else if (index == kOldestFirstItem) {
        order_ = SortOrder::OldestFirst;
    } else {
        return;
    }
    // The menu is rebuilt so the check marks follow the new order.
    buildMenu();
    load();
}

void EventViewerPresenter::load() {
    rows_.clear();
    EventLogSource::Lines log = source_.read();
    logStatus_ = log.status;

    // Every line is classified, shown or not: a start is judged by the line
    // before it, whatever the category.
    EventClassifier classifier(configFolder_);
    for (const std::string& line : log.lines) {
        EventClassifier::Result result = classifier.classify(line);
        if (!filter_.matches(result.logMessage)) continue;
        rows_.push_back(std::move(result.row));
    }
    // Rows are collected in file order and turned round once: inserting each
    // at the top would take quadratic time on a log of many years.
    if (order_ == SortOrder::NewestFirst) std::reverse(rows_.begin(), rows_.end());

    switch (logStatus_) {
        case EventLogSource::Status::Missing:
            status_ = "Event log not found: " + source_.path();
            break;
        case EventLogSource::Status::Unreadable:
            status_ = "Event log cannot be read: " + source_.path();
            break;
        case EventLogSource::Status::Ok:
            // For example "Start Up: 3 of 8 events - /srv/kiosk/boot.log": rows shown out of lines
            // read.
            status_ = std::string(filter_.caption()) + ": " + std::to_string(rows_.size()) +
                      " of " + std::to_string(log.lines.size()) + " events - " + source_.path();
            break;
    }
    if (listener_) listener_();
}

void EventViewerPresenter::buildMenu() {
    menu_.clear();
    for (const EventFilter::Category& category : EventFilter::categories()) {
        MenuItem item;
        item.caption = std::string(category.caption);
        // Only the first category, All Events, goes without a picture.
        item.hasIcon = &category != &EventFilter::categories().front();
        item.icon = category.icon;
        menu_.push_back(item);
    }
    // After the categories comes the separator, which in the tests sits at position 7, so the
    // order items sit at 8 and 9, matching kNewestFirstItem and kOldestFirstItem.
    menu_.push_back(MenuItem{"", true});
    menu_.push_back(MenuItem{"Newest First", false, true, order_ == SortOrder::NewestFirst});
    menu_.push_back(MenuItem{"Oldest First", false, true, order_ == SortOrder::OldestFirst});
}

}  // namespace paloma
