#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "kiosk/shell/main_window_model.h"
#include "kiosk/shell/shell_hooks.h"

class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabBar;
class QToolButton;

namespace paloma {

class AddressBar;
class AddressComboBox;
class BrowserTabs;
class MainWindowPresenter;

// The kiosk's main window: a borderless, maximised dark teal window with the
// toolbar strip, the address bar, the tab row and the content area where the
// tab browsers sit. It mirrors the main window model and hands every click to
// the presenters; it decides nothing itself.
class FrmMain : public QWidget, public MainWindowFocus {
    Q_OBJECT
public:
    FrmMain();
    ~FrmMain() override;

    // Binds the window to the shell's model and presenters and shows the model.
    void bind(MainWindowModel& model, MainWindowPresenter& presenter, BrowserTabs& tabs,
              AddressBar& addressBar);

    // The first resize of the shown window (and every later one, which the
    // start-up ignores).
    void setOnResize(std::function<void()> onResize) { onResize_ = std::move(onResize); }
    // Enter in the address box or a click on Go, with the typed text.
    void setOnAddressEntered(std::function<void(const std::string&)> handler) {
        onAddressEntered_ = std::move(handler);
    }
    // Called when the window is closed by the program (a stop request).
    void setOnUnload(std::function<void()> onUnload) { onUnload_ = std::move(onUnload); }

    // Shows the window maximised over the whole screen.
    void showKioskWindow();
    // Closes the window for good; only the program itself does this.
    void unload();
    // Inner size in twips.
    int innerWidthTwips() const;
    int innerHeightTwips() const;

    // Re-reads the whole model.
    void refresh();

    // MainWindowFocus
    void focusTabStrip() override;
    void focusMainWindow() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildToolbar();
    void place(QWidget* widget, const ControlState& state);
    void refreshToolbar();
    void refreshTabs();
    void buildAddressBox();
    // Shows the model's address box: history, text, caret and selection.
    void refreshAddressBox();
    // Hands a user's action on the address box to the presenter, then tells it
    // where the caret is now and shows whatever the presenter made of it.
    void forwardAddressAction(const std::function<void()>& action);
    void forwardAddressSelection();

    MainWindowModel* model_ = nullptr;
    MainWindowPresenter* presenter_ = nullptr;
    BrowserTabs* tabs_ = nullptr;
    AddressBar* addressBar_ = nullptr;
    std::function<void()> onResize_;
    std::function<void(const std::string&)> onAddressEntered_;
    std::function<void()> onUnload_;
    bool unloading_ = false;

    QWidget* picture2_ = nullptr;    // toolbar strip
    QWidget* picture3_ = nullptr;    // toolbar panel
    std::vector<QWidget*> buttons_;  // 22 entries: QToolButton or separator QFrame
    QMenu* searchMenu_ = nullptr;
    std::vector<SearchMenuEntry> shownSearchMenu_;
    QProgressBar* progressBar1_ = nullptr;
    QLabel* label3_ = nullptr;
    QLabel* lblCredit_ = nullptr;
    QLabel* imgLogo_ = nullptr;
    std::string shownLogoFile_;
    QLabel* imgHTTPS_ = nullptr;
    QLabel* lblHTTPS_ = nullptr;

    QWidget* picture1_ = nullptr;  // address bar
    QLabel* label1_ = nullptr;
    AddressComboBox* text1_ = nullptr;
    std::vector<std::string> shownHistory_;
    // Set while the model is written into the address box, whose own signals
    // then are no user action; and while a user action is being handed over,
    // when the box already shows what the user did.
    bool showingAddress_ = false;
    bool forwardingAddress_ = false;
    // Focus came with a mouse press: the click's release must not undo what
    // the focus selected.
    bool focusByClick_ = false;
    QLabel* label2_ = nullptr;
    QLabel* image1_ = nullptr;

    QPushButton* cmdCloseTab_ = nullptr;
    QTabBar* tabStrip1_ = nullptr;

    QLabel* picture6Left_ = nullptr;
    QLabel* picture6Right_ = nullptr;
};

}  // namespace paloma
