/*
 * Builds the welcome window from presenter texts and lets the presenter decide what is shown. The
 * constructor lays out a heading, an engine version area with a warning row, a security panel with
 * apply and skip buttons, a wizard panel with a launch button, and a close row. Each widget gets a
 * fixed object name that tests look up. Every button click goes through `after`, which calls one
 * presenter handler, redraws with `render`, and closes the window once the presenter asks for it.
 * `render` only copies presenter state onto texts, visibility and enabled flags.
 */
#include "prepwell/welcome_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSizePolicy>
#include <QStyle>
#include <QVBoxLayout>
#include <iostream>

namespace paloma {
namespace {

// Uses the view's explicit size, so the view need not be null-terminated.
QString text(std::string_view value) {
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// The label is owned by `parent`, but the caller still has to put it in a layout.
QLabel* wrapped(std::string_view value, QWidget* parent) {
    auto* label = new QLabel(text(value), parent);
    label->setWordWrap(true);
    // Texts keep their height; the stretch at the bottom takes the rest.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return label;
}

// `setAutoFillBackground` is what makes the palette's Window colour get painted behind the panel's
// children.
QFrame* panel(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor(0xf3, 0xf6, 0xfa));
    frame->setPalette(palette);
    return frame;
}

}  // namespace

WelcomeWindow::WelcomeWindow(WelcomePresenter& presenter) : presenter_(presenter) {
    setWindowTitle(text(WelcomePresenter::kCaption));
    setObjectName("Form1");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->setSpacing(10);

    QLabel* heading = wrapped(WelcomePresenter::kHeading, this);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);
    layout->addWidget(wrapped(WelcomePresenter::kIntro, this));

    auto* engine = new QVBoxLayout();
    engine->addWidget(wrapped(WelcomePresenter::kRequirement, this));
    // The text set here is overwritten by `render` below, so the label always shows `versionText`
    // as it stands after the last handler.
    version_ = wrapped(presenter_.versionText(), this);
    version_->setObjectName("Label4");
    engine->addWidget(version_);
    auto* hintRow = new QHBoxLayout();
    warningPicture_ = new QLabel(this);
    warningPicture_->setObjectName("Image6");
    // The style's standard warning icon at 32 by 32 pixels, top-aligned so it stays beside the
    // first line of a hint that wraps.
    warningPicture_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    warningPicture_->setAlignment(Qt::AlignTop);
    upgradeHint_ = wrapped(WelcomePresenter::kUpgradeHint, this);
    upgradeHint_->setObjectName("Label9");
    hintRow->addWidget(warningPicture_);
    // Stretch factor 1 gives the hint all the row width the icon does not take.
    hintRow->addWidget(upgradeHint_, 1);
    engine->addLayout(hintRow);
    layout->addLayout(engine);

    securityPanel_ = panel(this);
    securityPanel_->setObjectName("Picture1");
    auto* security = new QVBoxLayout(securityPanel_);
    QLabel* securityTitle = wrapped(WelcomePresenter::kSecurityTitle, securityPanel_);
    QFont bold = securityTitle->font();
    bold.setBold(true);
    securityTitle->setFont(bold);
    security->addWidget(securityTitle);
    security->addWidget(wrapped(WelcomePresenter::kSecurityText, securityPanel_));
    auto* buttons = new QHBoxLayout();
    apply_ = new QPushButton(text(WelcomePresenter::kApplyCaption), securityPanel_);
    apply_->setObjectName("Command2");
    skip_ = new QPushButton(text(WelcomePresenter::kSkipCaption), securityPanel_);
    skip_->setObjectName("Command3");
    buttons->addWidget(apply_);
    buttons->addStretch(1);
    buttons->addWidget(skip_);
    security->addLayout(buttons);
    QLabel* note = wrapped(presenter_.securityNote(), securityPanel_);
    QFont small = note->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    note->setFont(small);
    security->addWidget(note);
    layout->addWidget(securityPanel_);

    wizardPanel_ = panel(this);
    wizardPanel_->setObjectName("Picture2");
    auto* wizard = new QVBoxLayout(wizardPanel_);
    wizard->addWidget(wrapped(WelcomePresenter::kWizardText, wizardPanel_));
    auto* launch = new QPushButton(text(WelcomePresenter::kLaunchCaption), wizardPanel_);
    launch->setObjectName("Command4");
    wizard->addWidget(launch, 0, Qt::AlignLeft);
    layout->addWidget(wizardPanel_);

    layout->addStretch(1);
    auto* closeRow = new QHBoxLayout();
    closeRow->addStretch(1);
    auto* close = new QPushButton(text(WelcomePresenter::kCloseCaption), this);
    close->setObjectName("Command1");
    closeRow->addWidget(close);
    layout->addLayout(closeRow);

    // After the apply handler has run, the presenter's firewall note goes to standard error with a
    // "prepwell: " prefix.
    connect(apply_, &QPushButton::clicked, this, [this] {
        after(&WelcomePresenter::onApply);
        std::cerr << "prepwell: " << presenter_.firewallNote() << "\n";
    });
    connect(skip_, &QPushButton::clicked, this, [this] { after(&WelcomePresenter::onSkip); });
    connect(launch, &QPushButton::clicked, this,
            [this] { after(&WelcomePresenter::onLaunchWizard); });
    connect(close, &QPushButton::clicked, this, [this] { after(&WelcomePresenter::onClose); });

    // `render` runs once before the window is shown, so the first frame already matches presenter
    // state.
    render();
    resize(640, 560);
}

// Order matters: the handler changes the presenter first, `render` shows the result, and only then
// is `closeRequested` checked. A handler that asks to close still leaves the widgets updated.
void WelcomeWindow::after(void (WelcomePresenter::*handler)()) {
    (presenter_.*handler)();
    render();
    if (presenter_.closeRequested()) close();
}

void WelcomeWindow::render() {
    version_->setText(text(presenter_.versionText()));
    version_->setStyleSheet(presenter_.versionWarning() ? "color: #c00000; font-weight: bold;"
                                                        : "");
    // The icon and the hint read the same flag, so they appear and disappear together.
    warningPicture_->setVisible(presenter_.upgradeHintVisible());
    upgradeHint_->setVisible(presenter_.upgradeHintVisible());
    securityPanel_->setVisible(presenter_.securityPanelVisible());
    wizardPanel_->setVisible(presenter_.wizardPanelVisible());
    apply_->setEnabled(presenter_.applyEnabled());
    skip_->setEnabled(presenter_.skipEnabled());
}

}  // namespace paloma
