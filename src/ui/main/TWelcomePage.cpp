/*
 * Builds the welcome page once in its constructor and leaves its texts empty until ApplyLanguage
 * fills them, so a change of language only sets texts and rebuilds nothing. The picture is painted
 * in code from fractions of its edge length, which lets it follow the font size and the screen's
 * pixel ratio. A click on the help image goes out again as the page's own HelpClicked signal, and
 * the owner of the page decides which help to open.
 */
#include "TWelcomePage.h"

#include "base/LanguageTexts.h"
#include "controls/PxHotLabel.h"
#include "ui/common/TCataloguePage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The welcome picture: a plate with a leaf, drawn at the size asked for.
QPixmap WelcomePicture(int size, qreal ratio) {
    // The pixmap gets size times ratio real pixels, but once its ratio is set the painter works in
    // units of size. With size 192 and ratio 2 it holds 384 x 384 pixels, and the plate still runs
    // from 9.6 to 182.4.
    QPixmap picture(QSize(size, size) * ratio);
    picture.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents, so it is cleared before the corners around the plate
    // are left unpainted.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plate(size * 0.05, size * 0.05, size * 0.9, size * 0.9);
    painter.setPen(QPen(QColor(0x2e, 0x6b, 0x3a), size * 0.02));
    painter.setBrush(QColor(0xf4, 0xf1, 0xe8));
    painter.drawEllipse(plate);
    painter.setBrush(Qt::white);
    // The inner circle runs from 0.17 to 0.83 of the size: the plate's 0.05 and 0.95, each moved
    // inwards by 0.12.
    painter.drawEllipse(plate.adjusted(size * 0.12, size * 0.12, -size * 0.12, -size * 0.12));
    QPainterPath leaf;
    leaf.moveTo(size * 0.30, size * 0.70);
    leaf.cubicTo(size * 0.28, size * 0.38, size * 0.55, size * 0.28, size * 0.72, size * 0.30);
    // The second curve ends at the starting point (0.30, 0.70), which closes the leaf for filling.
    leaf.cubicTo(size * 0.72, size * 0.55, size * 0.55, size * 0.74, size * 0.30, size * 0.70);
    painter.setBrush(QColor(0x5a, 0xa4, 0x4c));
    painter.drawPath(leaf);
    painter.setPen(QPen(QColor(0x2e, 0x6b, 0x3a), size * 0.015));
    painter.drawLine(QPointF(size * 0.30, size * 0.70), QPointF(size * 0.62, size * 0.40));
    return picture;
}

} // namespace

TWelcomePage::TWelcomePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("page_Internet"));
    imgWelcome = new QLabel(this);
    imgWelcome->setObjectName(QStringLiteral("imgWelcome"));
    const int pictureSize = fontMetrics().height() * 12;
    imgWelcome->setPixmap(WelcomePicture(pictureSize, devicePixelRatioF()));
    lblWelcome = new QLabel(this);
    lblWelcome->setObjectName(QStringLiteral("lblWelcome"));
    QFont big = lblWelcome->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    lblWelcome->setFont(big);
    lblWelcome->setWordWrap(true);
    lblWelcome_Text = new QLabel(this);
    lblWelcome_Text->setObjectName(QStringLiteral("lblWelcome_Text"));
    lblWelcome_Text->setWordWrap(true);
    lblWelcome_Text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDataVersion = new QLabel(this);
    lblDataVersion->setObjectName(QStringLiteral("lblDataVersion"));
    // Disabled only to show the text greyed; the label takes no input.
    lblDataVersion->setEnabled(false);
    Image8 = MakeHelpImage(this, "Image8");
    connect(Image8, &TPxHotLabel::clicked, this, &TWelcomePage::HelpClicked);

    auto* text = new QVBoxLayout;
    auto* title = new QHBoxLayout;
    title->addWidget(lblWelcome, 1);
    title->addWidget(Image8, 0, Qt::AlignTop);
    text->addLayout(title);
    text->addWidget(lblWelcome_Text, 1);
    text->addWidget(lblDataVersion);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(24);
    layout->addWidget(imgWelcome, 0, Qt::AlignTop);
    layout->addLayout(text, 1);
}

void TWelcomePage::ApplyLanguage(int dataVersion) {
    lblWelcome->setText(LanguageText(370));
    lblWelcome_Text->setText(LanguageText(371));
    // Text 514 needs a %1 for the version number.
    lblDataVersion->setText(LanguageText(514).arg(dataVersion));
}
