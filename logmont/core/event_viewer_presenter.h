#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "logmont/core/event_filter.h"
#include "logmont/core/event_icon.h"
#include "logmont/core/event_log_source.h"
#include "logmont/core/event_row.h"

namespace paloma {

enum class SortOrder { NewestFirst, OldestFirst };

// The event viewer window without its widgets: the rows of the list, the View
// menu with its check marks and the status bar text. The window and the text
// mode both drive it.
class EventViewerPresenter {
public:
    static constexpr std::string_view kCaption = "Paloma Event Viewer";
    static constexpr int kNewestFirstItem = 8;
    static constexpr int kOldestFirstItem = 9;

    struct MenuItem {
        std::string caption;
        bool separator = false;
        bool checkable = false;  // the two order items carry a check mark
        bool checked = false;
        bool hasIcon = false;  // the category items carry their picture
        EventIcon icon = EventIcon::Information;
    };

    EventViewerPresenter(EventLogSource& source, std::string configFolder);

    static const std::array<std::string_view, 4>& columnCaptions();

    // The list loads at the first resize of the window; later resizes only
    // lay it out again.
    void onResize();
    // A View menu item by its position: 0..6 the categories, 8 and 9 the order.
    void onViewMenu(int index);

    const std::vector<EventRow>& rows() const { return rows_; }
    const std::vector<MenuItem>& viewMenu() const { return menu_; }
    const std::string& statusText() const { return status_; }
    const EventFilter& filter() const { return filter_; }
    SortOrder order() const { return order_; }
    EventLogSource::Status logStatus() const { return logStatus_; }

    // Called whenever rows, menu or status text changed.
    void setChangeListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    void load();
    void buildMenu();

    EventLogSource& source_;
    std::string configFolder_;
    EventFilter filter_;
    SortOrder order_ = SortOrder::NewestFirst;
    bool firstResize_ = true;
    EventLogSource::Status logStatus_ = EventLogSource::Status::Ok;
    std::vector<EventRow> rows_;
    std::vector<MenuItem> menu_;
    std::string status_;
    std::function<void()> listener_;
};

}  // namespace paloma
