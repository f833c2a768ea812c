#include "setup/sheets/frm6_badge3d.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "common/art_palette.h"
#include "common/code39.h"
#include "common/printer.h"
#include "common/text_rules.h"
#include "common/ui_services.h"
#include "common/window_frames.h"
#include "common/window_parts.h"
#include "setup/sheets/badge_backgrounds.h"

using parts::twips;

namespace {

QLabel* picture(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* image = parts::make<QLabel>(parent, name, geometry);
    image->setScaledContents(true);
    image->setFrameShape(QFrame::Box);
    image->setLineWidth(1);
    return image;
}

template <class L>
L* caption(QWidget* parent, const QString& name, const QRect& geometry, const QFont& font) {
    auto* l = parts::make<L>(parent, name, geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(font);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// The name's face at its full size; a long name is printed smaller, down to the smallest size that
// still reads at arm's length, on one line and then on two.
QFont nameFont(double pointSize = 18) {
    return fonts::named(QStringLiteral("MS Sans Serif"), pointSize, true);
}
constexpr int kSmallestOneLinePt = 10;
constexpr int kSmallestTwoLinesPt = 7;

bool fitsOneLine(const QString& text, const QFont& font, const QSize& box) {
    return QFontMetrics(font).horizontalAdvance(text) <= box.width();
}

// The name in two lines broken after the space or hyphen that leaves the wider line narrowest;
// empty when no break fits both lines in the box.
QString inTwoLines(const QString& name, const QFont& font, const QSize& box) {
    const QFontMetrics metrics(font);
    if (2 * metrics.lineSpacing() > box.height()) return {};
    QString best;
    int bestWidth = box.width() + 1;
    for (qsizetype at = 1; at < name.size(); ++at) {
        if (name[at - 1] != u' ' && name[at - 1] != u'-') continue;
        const QString first = name.left(at).trimmed(), second = name.mid(at).trimmed();
        const int wider =
            std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (wider < bestWidth) {
            bestWidth = wider;
            best = first + u'\n' + second;
        }
    }
    return best;
}

// The longest start of the name that fits a line, cut after a space or hyphen where one is.
qsizetype firstLineEnd(const QString& name, const QFontMetrics& metrics, int width) {
    qsizetype end = 0, lastBreak = 0;
    while (end < name.size() && metrics.horizontalAdvance(name.left(end + 1)) <= width) {
        ++end;
        if (name[end - 1] == u' ' || name[end - 1] == u'-') lastBreak = end;
    }
    return lastBreak > 0 && end < name.size() ? lastBreak : std::max<qsizetype>(end, 1);
}

// A long name keeps its start: the font shrinks to fit it, then it wraps to two lines, and what
// two lines of the smallest size cannot hold is cut at the end with an ellipsis.
void showName(QLabel* label, const QString& name) {
    const QSize box = label->contentsRect().size();
    for (int size = 18; size >= kSmallestOneLinePt; --size) {
        if (fitsOneLine(name, nameFont(size), box)) {
            label->setFont(nameFont(size));
            label->setText(name);
            return;
        }
    }
    for (int size = kSmallestOneLinePt; size >= kSmallestTwoLinesPt; --size) {
        const QString lines = inTwoLines(name, nameFont(size), box);
        if (!lines.isEmpty()) {
            label->setFont(nameFont(size));
            label->setText(lines);
            return;
        }
    }
    const QFont smallest = nameFont(kSmallestTwoLinesPt);
    const QFontMetrics metrics(smallest);
    const qsizetype end = firstLineEnd(name, metrics, box.width());
    label->setFont(smallest);
    label->setText(name.left(end).trimmed() + u'\n' +
                   metrics.elidedText(name.mid(end).trimmed(), Qt::ElideRight, box.width()));
}

}  // namespace

BadgeParts BadgeParts::build(QWidget* parent, const QString& index, int left, int top) {
    BadgeParts badge;
    badge.background = picture(parent, "Image3" + index, twips(left, top, 4695, 2775));
    badge.background->setPixmap(badgeart::defaultBackground());
    badge.logo = picture(parent, "Image1" + index, twips(left + 120, top + 120, 4455, 1215));
    QFont barCodeFont(QString::fromLatin1(code39::kFontName));
    barCodeFont.setPointSizeF(36);
    badge.barCode = caption<BarCodeLabel>(parent, "lblBarCode" + index,
                                          twips(left, top + 1560, 4695, 495), barCodeFont);
    badge.name =
        caption<QLabel>(parent, "lblEmpl" + index, twips(left, top + 2160, 4695, 495), nameFont());
    return badge;
}

void BadgeParts::show(const badges::Badge& badge) {
    showName(name, badge.name);
    barCode->setText(badge.code.isEmpty() && badge.name.isEmpty() ? QString()
                                                                  : code39::starred(badge.code));
}

frm6Badge3D::frm6Badge3D(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frm6Badge3D"));
    setWindowTitle(QStringLiteral("MultiBadges"));
    setFixedSize(twips(0, 0, 11715, 11310).size());
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, back.color(QPalette::HighlightedText));
    setPalette(back);
    for (int n = 0; n < badges::kSlots; ++n) {
        const BadgeParts badge = BadgeParts::build(this, QStringLiteral("(%1)").arg(n),
                                                   n % 2 ? 6000 : 480, 720 + 3360 * (n / 2));
        Image3[n] = badge.background;
        Image1[n] = badge.logo;
        lblBarCode[n] = badge.barCode;
        lblEmpl[n] = badge.name;
    }
}

void frm6Badge3D::setBackground(const QPixmap& picture) {
    for (QLabel* image : Image3) image->setPixmap(picture);
}

void frm6Badge3D::setLogo(const QPixmap& picture) {
    for (QLabel* image : Image1) image->setPixmap(picture);
}

void frm6Badge3D::fill(const QList<badges::Badge>& sheet) {
    for (int n = 0; n < badges::kSlots; ++n)
        BadgeParts{Image3[n], Image1[n], lblBarCode[n], lblEmpl[n]}.show(sheet.value(n));
}

namespace badgeart {

// The badge picture when none is chosen: a pale sky over a line in the title bands' colour.
QPixmap defaultBackground() {
    QPixmap picture(313, 185);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, picture.height());
    sky.setColorAt(0, artpalette::kBadgeSkyTop);
    sky.setColorAt(1, artpalette::kBadgeSkyBottom);
    painter.fillRect(picture.rect(), sky);
    painter.setPen(QPen(parts::shades::kBannerFace, 3));
    painter.drawLine(0, picture.height() - 6, picture.width(), picture.height() - 6);
    return picture;
}

QPixmap plainBackground() {
    QPixmap picture(313, 185);
    picture.fill(Qt::white);
    return picture;
}

QPixmap thumbnail(int index, const QSize& size) {
    const QImage picture =
        badges::backgroundPicture(std::clamp(index, 0, badges::kBackgrounds - 1));
    return QPixmap::fromImage(
        picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace badgeart
