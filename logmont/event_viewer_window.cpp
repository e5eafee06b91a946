/*
 * Builds the event viewer's main window and keeps it a pure view of an EventViewerPresenter's
 * state. The constructor creates the list, the status label and the menus, then registers render
 * as the presenter's change listener, so each later change redraws the whole window from the
 * presenter. Menu actions call back into the presenter by their position in its view menu, and
 * render copies the presenter's check states back onto those actions. Resize events are passed to
 * the presenter, and the first one also emits firstLoadShown.
 */
#include "logmont/event_viewer_window.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QStringList>
#include <QTreeWidget>

#include "logmont/event_icon_painter.h"

namespace paloma {
namespace {

QString text(std::string_view value) {
    // The length is passed explicitly, so the view need not end in a NUL and any embedded NUL
    // bytes are kept.
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

}  // namespace

EventViewerWindow::EventViewerWindow(EventViewerPresenter& presenter) : presenter_(presenter) {
    setWindowTitle(text(EventViewerPresenter::kCaption));
    // Slot 0 of icons_ is never filled: painting starts at 1 and fills every slot up to the
    // array's size.
    for (int icon = 1; icon < static_cast<int>(icons_.size()); ++icon) {
        icons_[icon] = EventIconPainter::icon(static_cast<EventIcon>(icon));
    }
    setWindowIcon(icons_[static_cast<size_t>(EventIcon::Information)]);

    list_ = new QTreeWidget(this);
    list_->setObjectName("lstEvents");
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAlternatingRowColors(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList headers;
    for (std::string_view caption : EventViewerPresenter::columnCaptions()) {
        headers << text(caption);
    }
    list_->setHeaderLabels(headers);
    // Only the first three columns get a fixed width here; the fourth keeps the header's own
    // sizing.
    list_->setColumnWidth(0, 330);
    list_->setColumnWidth(1, 90);
    list_->setColumnWidth(2, 70);
    setCentralWidget(list_);

    status_ = new QLabel(this);
    statusBar()->addWidget(status_, 1);

    buildMenus();
    presenter_.setChangeListener([this] { render(); });
    resize(900, 520);
}

void EventViewerWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    QAction* exit = file->addAction("E&xit");
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu("&View");
    const auto& items = presenter_.viewMenu();
    for (size_t index = 0; index < items.size(); ++index) {
        const EventViewerPresenter::MenuItem& item = items[index];
        if (item.separator) {
            // Separators are stored as well, so viewActions_ stays index-for-index with the
            // presenter's viewMenu; render and the triggered lambdas both depend on that.
            viewActions_.push_back(view->addSeparator());
            continue;
        }
        QAction* action = view->addAction(text(item.caption));
        if (item.hasIcon) action->setIcon(icons_[static_cast<size_t>(item.icon)]);
        connect(action, &QAction::triggered, this,
                [this, index] { presenter_.onViewMenu(static_cast<int>(index)); });
        viewActions_.push_back(action);
    }
    // Applies the initial checkable and checked states as soon as the actions exist.
    render();
}

void EventViewerWindow::render() {
    const auto& items = presenter_.viewMenu();
    for (size_t index = 0; index < items.size() && index < viewActions_.size(); ++index) {
        if (items[index].separator) continue;
        viewActions_[index]->setCheckable(items[index].checkable);
        viewActions_[index]->setChecked(items[index].checked);
    }

    // Repaints are held off while the old items are deleted by clear and the new ones are built,
    // and all rows are added in one call rather than one at a time.
    list_->setUpdatesEnabled(false);
    list_->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(presenter_.rows().size()));
    for (const EventRow& row : presenter_.rows()) {
        auto* item = new QTreeWidgetItem(
            QStringList{text(row.message), text(row.date), text(row.time), text(row.comment)});
        item->setIcon(0, icons_[static_cast<size_t>(row.icon)]);
        rows.push_back(item);
    }
    list_->addTopLevelItems(rows);
    list_->setUpdatesEnabled(true);
    status_->setText(text(presenter_.statusText()));
}

void EventViewerWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    presenter_.onResize();
    // loaded_ limits the signal to the first resize, while the presenter is told about every
    // resize, always before the signal.
    if (!loaded_) {
        loaded_ = true;
        emit firstLoadShown();
    }
}

}  // namespace paloma
