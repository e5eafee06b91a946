#pragma once

#include <QIcon>
#include <QMainWindow>
#include <array>
#include <vector>

#include "logmont/core/event_viewer_presenter.h"

class QAction;
class QLabel;
class QTreeWidget;

namespace paloma {

// frmMain of the event viewer: shows what the presenter holds and passes the
// menu choices and the first resize on to it.
class EventViewerWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit EventViewerWindow(EventViewerPresenter& presenter);

signals:
    // Emitted once the first load is on screen.
    void firstLoadShown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void render();

    EventViewerPresenter& presenter_;
    QTreeWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
    std::vector<QAction*> viewActions_;
    std::array<QIcon, 8> icons_;  // by icon number; 0 unused
    bool loaded_ = false;
};

}  // namespace paloma
