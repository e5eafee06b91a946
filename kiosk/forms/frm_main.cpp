/*
 * Builds the kiosk's frameless main window from Qt widgets and mirrors a MainWindowModel into
 * them. bind stores the model, presenter, tabs and address bar, then builds the toolbar and runs
 * refresh again on every model change. refresh places each control from the model's twips
 * rectangles and copies in texts, pictures, tabs and the search menu. It rebuilds a list only when
 * the list differs from the copy last shown. User input travels the other way, to the presenter,
 * BrowserTabs or AddressBar, and the forwardingAddress_ and showingAddress_ flags keep the two
 * directions from echoing each other. The window closes only after unload.
 */
#include "kiosk/forms/frm_main.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "kiosk/forms/address_combo_box.h"
#include "kiosk/forms/toolbar_pictures.h"
#include "kiosk/shell/address_bar.h"
#include "kiosk/shell/browser_tabs.h"
#include "kiosk/shell/main_window_presenter.h"
#include "platform/qt/twips_converter.h"
#include "platform/x11/x11_window_hints.h"

namespace paloma {
namespace {

// Background of the window itself, seen wherever no band or tab strip covers it.
const QColor kTeal(0, 64, 64);
const QColor kBandColour(236, 236, 236);

// A plain QWidget paints its palette's Window colour only when it fills its own background.
void paintBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Qt counts positions in UTF-16 units, the model in bytes of UTF-8.
std::size_t utf8Position(const QString& text, int position) {
    // Encodes the prefix and counts its bytes. For "é1" at position 1, the prefix "é" is 2 bytes,
    // so the result is 2.
    return static_cast<std::size_t>(text.left(position).toUtf8().size());
}

// The reverse mapping, with the byte position clamped to the text's size. For "é1" at byte 2,
// decoding "é" gives 1 UTF-16 unit.
int utf16Position(const std::string& text, std::size_t position) {
    const auto bytes = static_cast<qsizetype>(std::min(position, text.size()));
    return static_cast<int>(QString::fromUtf8(text.data(), bytes).size());
}

// With no selection, the caret comes back as a zero-length selection. Otherwise selectionStart is
// the left edge, so the direction of the selection is not kept.
TextSelection selectionOf(const QLineEdit* edit) {
    const QString text = edit->text();
    if (!edit->hasSelectedText()) return {utf8Position(text, edit->cursorPosition()), 0};
    const int start = edit->selectionStart();
    const std::size_t from = utf8Position(text, start);
    return {from, utf8Position(text, start + edit->selectionLength()) - from};
}

// A zero-length selection only moves the caret, which also drops any selection Qt was showing.
void showSelection(QLineEdit* edit, const std::string& text, TextSelection selection) {
    const int start = utf16Position(text, selection.start);
    if (selection.length == 0) {
        edit->setCursorPosition(start);
        return;
    }
    edit->setSelection(start, utf16Position(text, selection.start + selection.length) - start);
}

}  // namespace

// buildControls creates the widgets with no size or position. Each of them gets its geometry from
// the model in refresh.
FrmMain::FrmMain() : QWidget(nullptr) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Paloma"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    paintBackground(this, kTeal);
    // The bands are laid out for an 8 point caption font.
    QFont captions = font();
    captions.setPointSizeF(8);
    setFont(captions);
    buildControls();
}

FrmMain::~FrmMain() = default;

// The four objects are stored as pointers and not owned. buildToolbar appends to buttons_, so
// calling bind a second time would add a second set of buttons.
void FrmMain::bind(MainWindowModel& model, MainWindowPresenter& presenter, BrowserTabs& tabs,
                   AddressBar& addressBar) {
    model_ = &model;
    presenter_ = &presenter;
    tabs_ = &tabs;
    addressBar_ = &addressBar;
    buildToolbar();
    model.changed.connect([this] { refresh(); });
    // Runs once straight away, so the controls take their places before the model first changes.
    refresh();
}

// Picture2 is the tool strip and holds Picture3, the toolbar panel, together with the progress,
// credit, logo and padlock controls. Picture1 holds the address label, box and Go controls. The
// event filters on the progress bar, Label2 and Image1 route their mouse releases to eventFilter.
void FrmMain::buildControls() {
    picture2_ = new QWidget(this);
    picture2_->setObjectName(QStringLiteral("Picture2"));
    paintBackground(picture2_, kBandColour);
    picture3_ = new QWidget(picture2_);
    picture3_->setObjectName(QStringLiteral("Picture3"));

    searchMenu_ = new QMenu(this);

    progressBar1_ = new QProgressBar(picture2_);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setTextVisible(false);
    progressBar1_->installEventFilter(this);
    label3_ = new QLabel(picture2_);
    label3_->setObjectName(QStringLiteral("Label3"));
    lblCredit_ = new QLabel(picture2_);
    lblCredit_->setObjectName(QStringLiteral("lblCredit"));
    lblCredit_->setAlignment(Qt::AlignCenter);
    QFont creditFont = lblCredit_->font();
    creditFont.setBold(true);
    lblCredit_->setFont(creditFont);
    imgLogo_ = new QLabel(picture2_);
    imgLogo_->setObjectName(QStringLiteral("imgLogo"));
    imgLogo_->setScaledContents(true);
    imgHTTPS_ = new QLabel(picture2_);
    imgHTTPS_->setObjectName(QStringLiteral("imgHTTPS"));
    imgHTTPS_->setAlignment(Qt::AlignCenter);
    lblHTTPS_ = new QLabel(picture2_);
    lblHTTPS_->setObjectName(QStringLiteral("lblHTTPS"));

    picture1_ = new QWidget(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    paintBackground(picture1_, kBandColour);
    label1_ = new QLabel(picture1_);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    buildAddressBox();
    label2_ = new QLabel(picture1_);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setAlignment(Qt::AlignCenter);
    label2_->installEventFilter(this);
    image1_ = new QLabel(picture1_);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setAlignment(Qt::AlignCenter);
    image1_->installEventFilter(this);

    cmdCloseTab_ = new QPushButton(this);
    cmdCloseTab_->setObjectName(QStringLiteral("cmdCloseTab"));
    cmdCloseTab_->setFocusPolicy(Qt::NoFocus);
    // With no tabs bound yet, the button does nothing.
    connect(cmdCloseTab_, &QPushButton::clicked, this, [this] {
        if (tabs_) tabs_->CloseCurrentTab();
    });
    tabStrip1_ = new QTabBar(this);
    tabStrip1_->setObjectName(QStringLiteral("TabStrip1"));
    tabStrip1_->setDrawBase(false);
    tabStrip1_->setExpanding(false);
    tabStrip1_->setElideMode(Qt::ElideRight);
    tabStrip1_->setUsesScrollButtons(true);
    // The tab row is only 285 twips high: tabs fit it instead of their natural height.
    tabStrip1_->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 0px 10px; margin: 0px; }"));
    connect(tabStrip1_, &QTabBar::tabBarClicked, this, [this](int index) {
        // QTabBar counts from 0 and SelectTab from 1: a click on the first tab, index 0, calls
        // SelectTab(1). A click on empty strip space gives -1 and is ignored.
        if (tabs_ && index >= 0) tabs_->SelectTab(index + 1);
    });

    // The two banners are identical and stay hidden until the model's leftBanner and rightBanner
    // make them visible.
    for (QLabel** banner : {&picture6Left_, &picture6Right_}) {
        *banner = new QLabel(QStringLiteral("CONTROL\nMODE"), this);
        (*banner)->setAlignment(Qt::AlignCenter);
        (*banner)->setStyleSheet(
            QStringLiteral("background: rgb(160, 0, 0); color: white; font-weight: bold;"));
        (*banner)->hide();
    }
    picture6Left_->setObjectName(QStringLiteral("Picture6_0"));
    picture6Right_->setObjectName(QStringLiteral("Picture6_1"));
}

// NoInsert stops Enter from adding the typed text to the list; the list holds only the model's
// history.
void FrmMain::buildAddressBox() {
    text1_ = new AddressComboBox(picture1_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setEditable(true);
    text1_->setInsertPolicy(QComboBox::NoInsert);
    // The box completes nothing on its own: it shows what the presenter holds.
    text1_->setCompleter(nullptr);
    text1_->installEventFilter(this);
    QLineEdit* edit = text1_->lineEdit();
    edit->installEventFilter(this);
    // Enter sends the box's current text, untouched, to the address-entered callback.
    connect(edit, &QLineEdit::returnPressed, this, [this] {
        if (onAddressEntered_) onAddressEntered_(text1_->currentText().toStdString());
    });
    // textEdited fires only for the user's edits, never for setEditText, so refreshAddressBox does
    // not feed back here. The captured reference to text is safe because the action runs before
    // this lambda returns.
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        forwardAddressAction([this, &text] { addressBar_->SetText(text.toStdString()); });
    });
    // These also fire while refreshAddressBox writes the box; forwardAddressSelection ignores them
    // then.
    connect(edit, &QLineEdit::cursorPositionChanged, this, [this] { forwardAddressSelection(); });
    connect(edit, &QLineEdit::selectionChanged, this, [this] { forwardAddressSelection(); });
    // The row index is passed on unchanged. It matches the history entry only because
    // refreshAddressBox fills the list in the same order as model_->addressHistory.
    connect(text1_, &QComboBox::activated, this, [this](int index) {
        forwardAddressAction([this, index] { addressBar_->ChooseHistoryEntry(index); });
    });
    // Clearing focusByClick_ keeps a later mouse release from applying the focus selection. The
    // history is refreshed before Qt opens the list, so the list shows the current entries.
    text1_->setOnPopup([this] {
        focusByClick_ = false;
        if (addressBar_) addressBar_->RefreshHistory();
    });
}

// Each number from 1 to kButtonCount gets exactly one widget, so buttons_[number - 1] belongs to
// button number. A separator becomes a QFrame with no click handler. A number with no button still
// gets a tool button.
void FrmMain::buildToolbar() {
    for (int number = 1; number <= Toolbar::kButtonCount; ++number) {
        const ToolbarButton* button = model_->toolbar.button(number);
        if (button && button->kind == ButtonKind::Separator) {
            auto* separator = new QFrame(picture3_);
            separator->setFrameShape(QFrame::VLine);
            separator->setFrameShadow(QFrame::Sunken);
            buttons_.push_back(separator);
            continue;
        }
        auto* tool = new QToolButton(picture3_);
        tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tool->setAutoRaise(true);
        tool->setFocusPolicy(Qt::NoFocus);
        tool->setIconSize(QSize(24, 24));
        // MenuButtonPopup splits the button in two: its main part clicks, and its arrow opens
        // searchMenu_.
        if (button && button->kind == ButtonKind::DropDown) {
            tool->setMenu(searchMenu_);
            tool->setPopupMode(QToolButton::MenuButtonPopup);
            // A narrow arrow leaves the caption the button's whole width.
            tool->setStyleSheet(
                QStringLiteral("QToolButton { border: none; padding-right: 9px; }"
                               "QToolButton::menu-button { border: none; width: 9px; }"));
        }
        connect(tool, &QToolButton::clicked, this, [this, number] {
            if (presenter_) presenter_->ClickToolbarButton(number);
        });
        buttons_.push_back(tool);
    }
}

// The twips rectangle is converted with this window's converter, so every control uses the same
// scale.
void FrmMain::place(QWidget* widget, const ControlState& state) {
    widget->setGeometry(TwipsConverter::forWidget(this).toPixels(state.rect));
    widget->setVisible(state.visible);
    widget->setEnabled(state.enabled);
    widget->setToolTip(q(state.toolTip));
}

void FrmMain::refresh() {
    if (!model_) return;
    const TwipsConverter twips = TwipsConverter::forWidget(this);

    // The bands are placed before refreshToolbar, which sizes the buttons from picture3_'s new
    // height.
    place(picture2_, model_->toolStrip);
    place(picture3_, model_->toolbarPanel);
    refreshToolbar();

    progressBar1_->setGeometry(twips.toPixels(model_->progressBar.rect));
    progressBar1_->setRange(model_->progressBar.minimum, model_->progressBar.maximum);
    progressBar1_->setValue(model_->progressBar.value);
    place(label3_, model_->loadingLabel);
    label3_->setText(q(model_->loadingLabel.text));
    place(lblCredit_, model_->creditLabel);
    lblCredit_->setText(q(model_->creditLabel.text));
    place(imgLogo_, model_->logo);
    // The picture file is loaded again only when its path changes, not on every model change.
    if (model_->logoFile != shownLogoFile_) {
        shownLogoFile_ = model_->logoFile;
        imgLogo_->setPixmap(QPixmap(q(model_->logoFile)));
    }
    place(imgHTTPS_, model_->padlock);
    // The padlock fills its label up to 32 by 32 pixels.
    imgHTTPS_->setPixmap(
        ToolbarPictures::padlock().pixmap(imgHTTPS_->size().boundedTo(QSize(32, 32))));
    place(lblHTTPS_, model_->padlockLabel);
    lblHTTPS_->setText(q(model_->padlockLabel.text));

    place(picture1_, model_->addressBar);
    place(label1_, model_->addressLabel);
    label1_->setText(q(model_->addressLabel.text));
    place(text1_, model_->addressBox);
    refreshAddressBox();
    place(label2_, model_->goLabel);
    label2_->setText(q(model_->goLabel.text));
    place(image1_, model_->goPicture);
    image1_->setPixmap(
        ToolbarPictures::goPicture().pixmap(image1_->size().boundedTo(QSize(24, 24))));

    place(cmdCloseTab_, model_->closeTab);
    cmdCloseTab_->setText(q(model_->closeTab.text));
    place(tabStrip1_, model_->tabStrip);
    refreshTabs();
    place(picture6Left_, model_->leftBanner);
    place(picture6Right_, model_->rightBanner);
    // The banners overlap the other controls, so they are brought to the front on every refresh.
    picture6Left_->raise();
    picture6Right_->raise();
}

// During a forwarded action the box already shows the user's own text and caret, and
// forwardAddressAction refreshes it afterwards. showingAddress_ keeps the caret and selection
// signals raised by these writes from going back to AddressBar.
void FrmMain::refreshAddressBox() {
    if (forwardingAddress_) return;
    const QScopedValueRollback<bool> showing(showingAddress_, true);
    // Refilling the list makes the combo box show an entry: the text follows.
    if (model_->addressHistory != shownHistory_) {
        shownHistory_ = model_->addressHistory;
        text1_->clear();
        for (const std::string& entry : shownHistory_)
            text1_->addItem(q(entry));
    }
    QLineEdit* edit = text1_->lineEdit();
    const std::string& text = model_->addressBox.text;
    // The text is set only when it differs, so the caret is not moved for nothing.
    if (edit->text() != q(text)) text1_->setEditText(q(text));
    // Both sides are compared in UTF-8 byte offsets, the units of the model.
    if (selectionOf(edit) != model_->addressSelection)
        showSelection(edit, text, model_->addressSelection);
}

// Typing one letter runs SetText with forwardingAddress_ set, so any refresh during it leaves the
// box alone. Then the caret position Qt now has is sent on, and the box is refreshed once from the
// model's final text and selection.
void FrmMain::forwardAddressAction(const std::function<void()>& action) {
    if (!addressBar_) return;
    {
        const QScopedValueRollback<bool> forwarding(forwardingAddress_, true);
        action();
    }
    forwardAddressSelection();
    if (model_) refreshAddressBox();
}

void FrmMain::forwardAddressSelection() {
    if (!addressBar_ || showingAddress_) return;
    addressBar_->SetSelection(selectionOf(text1_->lineEdit()));
}

// Visible buttons are laid out left to right, and hidden ones take no space. Both edges are
// converted from the running twips total, so rounding errors do not build up along the row.
// Separators are only placed, and buttons with no widget are skipped.
void FrmMain::refreshToolbar() {
    const TwipsConverter twips = TwipsConverter::forWidget(this);
    const int height = picture3_->height();
    double left = 0.0;
    for (const ToolbarButton& button : model_->toolbar.buttons()) {
        const auto index = static_cast<std::size_t>(button.number - 1);
        if (index >= buttons_.size()) continue;
        QWidget* widget = buttons_[index];
        widget->setVisible(button.visible);
        if (!button.visible) continue;
        const int x = twips.toPixels(left);
        const int right = twips.toPixels(left + button.width);
        widget->setGeometry(x, 0, right - x, height);
        left += button.width;
        auto* tool = qobject_cast<QToolButton*>(widget);
        if (!tool) continue;
        tool->setText(q(button.caption));
        tool->setEnabled(button.enabled);
        tool->setIcon(ToolbarPictures::toolbarPicture(button.picture, model_->pictureFiles));
    }
    // The menu is rebuilt only when its entries change. Each action keeps its 0-based row and
    // passes it to ClickSearchMenu.
    if (model_->searchMenu != shownSearchMenu_) {
        shownSearchMenu_ = model_->searchMenu;
        searchMenu_->clear();
        for (std::size_t i = 0; i < shownSearchMenu_.size(); ++i) {
            QAction* action = searchMenu_->addAction(q(shownSearchMenu_[i].text));
            connect(action, &QAction::triggered, this, [this, i] {
                if (presenter_) presenter_->ClickSearchMenu(static_cast<int>(i));
            });
        }
    }
}

// Tabs are removed or added at the end until the count matches the model, and then every caption
// and tooltip is written again.
void FrmMain::refreshTabs() {
    const int wanted = static_cast<int>(model_->tabs.size());
    while (tabStrip1_->count() > wanted)
        tabStrip1_->removeTab(tabStrip1_->count() - 1);
    while (tabStrip1_->count() < wanted)
        tabStrip1_->addTab(QString());
    for (int i = 0; i < wanted; ++i) {
        const TabState& tab = model_->tabs[static_cast<std::size_t>(i)];
        // The model doubles "&" for the strip; Qt shows "&&" as one ampersand.
        tabStrip1_->setTabText(i, q(tab.caption));
        tabStrip1_->setTabToolTip(i, q(tab.toolTip));
    }
    // The blocker keeps the model's own choice of tab from emitting tab-bar signals. A selectedTab
    // of 0 or one past the count leaves the current tab as it is.
    const QSignalBlocker block(tabStrip1_);
    if (model_->selectedTab >= 1 && model_->selectedTab <= wanted)
        tabStrip1_->setCurrentIndex(model_->selectedTab - 1);
}

// The window covers the whole primary screen; with no primary screen it is only maximized.
void FrmMain::showKioskWindow() {
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
    setWindowState(Qt::WindowMaximized);
    show();
    // After Qt has written the window's own states on mapping it.
    QMetaObject::invokeMethod(
        this, [this] { X11WindowHints::skipTaskbar(this); }, Qt::QueuedConnection);
}

// Setting unloading_ first is what lets closeEvent accept the close. Later calls do nothing.
void FrmMain::unload() {
    if (unloading_) return;
    unloading_ = true;
    close();
}

// The window's size in twips, in the same units the model uses to lay out the controls.
int FrmMain::innerWidthTwips() const {
    return TwipsConverter::forWidget(this).toTwips(width());
}

int FrmMain::innerHeightTwips() const {
    return TwipsConverter::forWidget(this).toTwips(height());
}

void FrmMain::focusTabStrip() {
    tabStrip1_->setFocus(Qt::OtherFocusReason);
}

void FrmMain::focusMainWindow() {
    setFocus(Qt::OtherFocusReason);
}

// Resizes are reported only while the window is visible, so building and placing the window before
// it is shown does not trigger a layout.
void FrmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isVisible() && onResize_) onResize_();
}

void FrmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window shown at its final size gets no resize of its own once shown.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (isVisible() && onResize_) onResize_();
        },
        Qt::QueuedConnection);
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // A window manager's close key does not end the kiosk; stop requests do.
    if (!unloading_) {
        event->ignore();
        return;
    }
    event->accept();
    // The unload callback runs only for a close that was accepted.
    if (onUnload_) onUnload_();
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1_ && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Coming back to the window or from the drop-down list returns a focus
        // the box already had.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        // The flag records whether a mouse click gave the focus, so the release handler knows a
        // click is about to place the caret.
        focusByClick_ = reason == Qt::MouseFocusReason;
        if (addressBar_) addressBar_->Focus();
        return false;
    }
    if (watched == text1_ && event->type() == QEvent::FocusOut) {
        focusByClick_ = false;
        return false;
    }
    // The branches below react only to a mouse button release.
    if (event->type() != QEvent::MouseButtonRelease) return false;
    if (text1_ && watched == text1_->lineEdit()) {
        // The click that gave the focus has placed the caret: the focus's
        // selection is shown once the click is over.
        if (focusByClick_) {
            focusByClick_ = false;
            // A zero-delay timer runs after the click has finished placing the caret, so the
            // selection set by Focus wins. The focus check skips this when the box lost focus in
            // the meantime.
            QTimer::singleShot(0, this, [this] {
                if (addressBar_ && text1_->hasFocus()) addressBar_->Focus();
            });
        }
        return false;
    }
    if (watched == progressBar1_) {
        if (presenter_) presenter_->ClickProgressBar();
        // Returning true consumes the release; the progress bar acts only as a button.
        return true;
    }
    // Label2 and Image1 act as the Go button only while enabled, and send the same text Enter
    // would send.
    if ((watched == label2_ || watched == image1_) && static_cast<QWidget*>(watched)->isEnabled()) {
        if (onAddressEntered_) onAddressEntered_(text1_->currentText().toStdString());
        return true;
    }
    return false;
}

}  // namespace paloma
