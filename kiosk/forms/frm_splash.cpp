/*
 * Builds a fixed white splash window whose size and child positions are given in twips, converted
 * with the splash's own dots per inch, with the version lines set later into a plain-text label.
 * showCentred centres it on the primary screen; collapse shrinks its geometry over 250 ms to a 1 x
 * 1 rectangle at its centre and hides it when the animation ends.
 */
#include "kiosk/forms/frm_splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>

#include "kiosk/forms/toolbar_pictures.h"
#include "platform/qt/twips_converter.h"

namespace paloma {

FrmSplash::FrmSplash(bool topmost) : QWidget(nullptr) {
    setObjectName(QStringLiteral("frmSplash"));
    Qt::WindowFlags flags = Qt::SplashScreen | Qt::FramelessWindowHint;
    // Staying on top is optional; the window is always frameless.
    if (topmost) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(0, 64, 64));
    setPalette(palette);
    setAutoFillBackground(true);

    const TwipsConverter twips = TwipsConverter::forWidget(this);
    // 4680 x 3195 twips are 312 x 213 pixels at 15 twips a pixel.
    setFixedSize(twips.toPixels(4680), twips.toPixels(3195));

    auto* picture = new QLabel(this);
    picture->setGeometry(twips.toPixels(TwipsRect{240, 240, 960, 960}));
    picture->setPixmap(ToolbarPictures::splashPicture().pixmap(48, 48));
    picture->setAlignment(Qt::AlignCenter);

    auto* label1 = new QLabel(QStringLiteral("Paloma 2"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    QFont big = label1->font();
    big.setPointSize(20);
    big.setBold(true);
    label1->setFont(big);
    label1->setGeometry(twips.toPixels(TwipsRect{1320, 240, 3120, 600}));

    auto* label2 = new QLabel(QStringLiteral("The Total Kiosk Browser Solution!"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setGeometry(twips.toPixels(TwipsRect{1320, 900, 3240, 360}));

    label3_ = new QLabel(this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setGeometry(twips.toPixels(TwipsRect{240, 1800, 4200, 1140}));
    label3_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text shows the version lines exactly, each line break starting a new line.
    label3_->setTextFormat(Qt::PlainText);
}

void FrmSplash::setVersionText(const std::string& lines) {
    label3_->setText(QString::fromStdString(lines));
}

void FrmSplash::showCentred() {
    // Without a primary screen the splash shows where the window system puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
    show();
}

}  // namespace paloma

namespace paloma {

void FrmSplash::collapse() {
    // A hidden splash has nothing to collapse, so no animation starts.
    if (!isVisible()) return;
    // The fixed size would hold the window while it shrinks.
    setMinimumSize(0, 0);
    // Owned by the splash and deleted after it finishes.
    auto* animation = new QPropertyAnimation(this, "geometry", this);
    animation->setDuration(250);
    animation->setStartValue(geometry());
    // The end rectangle has its top-left corner at the old centre and is one pixel square.
    animation->setEndValue(QRect(geometry().center(), QSize(1, 1)));
    connect(animation, &QPropertyAnimation::finished, this, [this, animation] {
        hide();
        animation->deleteLater();
    });
    animation->start();
}

}  // namespace paloma
