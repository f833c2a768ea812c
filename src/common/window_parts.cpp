#include "common/window_parts.h"

#include <QApplication>
#include <QFocusEvent>
#include <algorithm>

#include "common/printer.h"
#include "common/program_state.h"
#include "common/text_rules.h"
#include "common/ui_services.h"

namespace parts {
namespace {

class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget* widget, QEvent::Type type, std::function<void()> handler)
        : QObject(widget), type_(type), handler_(std::move(handler)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_ &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            handler_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

constexpr Qt::WindowFlags kToolWindow =
    Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

QGroupBox* styledFrame(QWidget* parent, const QString& name, const QString& caption,
                       const QRect& geometry, const QString& styleSheet) {
    auto* frame = make<QGroupBox>(parent, name, geometry);
    frame->setTitle(caption);
    frame->setStyleSheet(styleSheet);
    return frame;
}

}  // namespace

QSize twipsSize(int width, int height) {
    return {text::twipsToPixels(width), text::twipsToPixels(height)};
}

void prepareWindow(QWidget* window, const QString& name, const QString& caption,
                   Qt::WindowFlags kind) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setWindowFlags(kind | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void prepareWindow(QWidget* window, const QString& name, const QString& caption, QSize twipsSize,
                   Qt::WindowFlags kind) {
    prepareWindow(window, name, caption, kind);
    window->setFixedSize(text::twipsToPixels(twipsSize.width()),
                         text::twipsToPixels(twipsSize.height()));
    ui::centreOnScreen(window);
}

void prepareToolWindow(QWidget* window, const QString& name, const QString& caption,
                       const QFont& font) {
    window->setObjectName(name);
    window->setWindowTitle(caption);
    window->setWindowFlags(kToolWindow);
    window->setFont(font);
}

void makeToolWindow(QWidget* window, const QString& name, const QString& caption, int widthTwips,
                    int heightTwips) {
    prepareToolWindow(window, name, caption, fonts::named(QStringLiteral("MS Sans Serif"), 8.25));
    window->setFixedSize(text::twipsToPixels(widthTwips) - 6,
                         text::twipsToPixels(heightTwips) - 25);
    ui::centreOnScreen(window);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry,
              Qt::Alignment alignment) {
    auto* l = make<QLabel>(parent, name, geometry);
    l->setText(caption);
    l->setAlignment(alignment);
    return l;
}

QLabel* wrappedLabel(QWidget* parent, const QString& name, const QString& caption,
                     const QRect& geometry) {
    auto* l = make<QLabel>(parent, name, geometry);
    l->setText(caption);
    l->setWordWrap(true);
    return l;
}

QLabel* plainLabel(QWidget* parent, const QString& name, const QString& caption,
                   const QRect& geometry, Qt::Alignment alignment) {
    QLabel* l = label(parent, name, caption, geometry, alignment);
    l->setFont(parent->window()->font());
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& geometry, const QString& style) {
    auto* b = make<QPushButton>(parent, name, geometry);
    b->setText(caption);
    if (!style.isEmpty()) b->setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(style));
    return b;
}

QLineEdit* box(QWidget* parent, const QString& name, const QRect& geometry, int maxLength) {
    auto* b = make<QLineEdit>(parent, name, geometry);
    b->setMaxLength(maxLength);
    return b;
}

QComboBox* dropDown(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* combo = make<QComboBox>(parent, name, geometry);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QRadioButton* option(QWidget* parent, const QString& name, const QString& caption,
                     const QRect& geometry) {
    auto* button = make<QRadioButton>(parent, name, geometry);
    button->setText(caption);
    return button;
}

QGroupBox* redFrame(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& geometry) {
    return styledFrame(parent, name, caption, geometry,
                       QStringLiteral("QGroupBox#%1 { font-weight: bold; font-size: 9.75pt; }"
                                      "QGroupBox#%1::title { color: red; }")
                           .arg(name));
}

QGroupBox* redCaptionFrame(QWidget* parent, const QString& name, const QString& caption,
                           const QRect& geometry) {
    return styledFrame(parent, name, caption, geometry,
                       QStringLiteral("QGroupBox { color: rgb(255, 0, 0); font-weight: bold; }"));
}

void fitCaptions(const QList<QAbstractButton*>& buttons, qreal smallestPoints) {
    auto allFit = [&buttons] {
        return std::all_of(buttons.begin(), buttons.end(), [](const QAbstractButton* b) {
            return b->sizeHint().width() <= b->width();
        });
    };
    while (!buttons.isEmpty() && !allFit()) {
        QFont smaller = buttons.first()->font();
        if (smaller.pointSizeF() - 0.25 < smallestPoints) return;
        smaller.setPointSizeF(smaller.pointSizeF() - 0.25);
        for (QAbstractButton* b : buttons) b->setFont(smaller);
    }
}

void enableAll(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* w : widgets) w->setEnabled(enabled);
}

void setColours(QWidget* w, const QColor& back, const QColor& fore) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, fore);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
}

void colour(QWidget* widget, const QColor& text, const QColor& back) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, text);
    widget->setPalette(palette);
    background(widget, back);
}

void background(QWidget* widget, const QColor& back) {
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, back);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* banner(QWidget* parent, const QString& name, const QString& caption, int widthTwips,
               const QColor& back, const QColor& fore) {
    QRect band375 = twips(0, 0, widthTwips, 375);
    band375.setWidth(qMin(band375.width(), parent->width()));  // the frame takes its share
    QLabel* band = wrappedLabel(parent, name, caption, band375);
    band->setAlignment(Qt::AlignCenter);
    band->setFont(fonts::named(QStringLiteral("MS Sans Serif"), 13.5, true));
    setColours(band, back, fore);
    return band;
}

QPushButton* bannerButton(QWidget* parent, const QString& name, const QString& caption,
                          const QRect& geometry) {
    auto* b = make<QPushButton>(parent, name, geometry);
    b->setText(caption);
    b->setFont(fonts::named(QStringLiteral("MS Sans Serif"), 14, true));
    b->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 rgb(16, 119, 128),"
        " stop:1 rgb(51, 98, 115)); color: white; border: 2px solid rgb(40, 60, 70);"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void makeBanner(QLabel* band) {
    band->setFont(fonts::named(QStringLiteral("Courier New"), 12, true));
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ButtonText));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::HighlightedText));
    band->setPalette(palette);
}

QToolButton* calendarButton(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* button = make<QToolButton>(parent, name, geometry);
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Calendar"));
    return button;
}

DateRanges dateRanges(QWidget* parent, const QString& frameName, const QRect& frameGeometry,
                      const QString& startName, const QString& endName) {
    DateRanges d;
    d.frame = make<QGroupBox>(parent, frameName, frameGeometry);
    d.frame->setTitle(QStringLiteral("Date Ranges"));
    d.optDefault = option(d.frame, QStringLiteral("optDefault"), QStringLiteral("All Dates"),
                          twips(120, 300, 1300, 255));
    d.optToday = option(d.frame, QStringLiteral("optToday"), QStringLiteral("Today"),
                        twips(1560, 300, 1100, 255));
    d.optMonth = option(d.frame, QStringLiteral("optMonth"), QStringLiteral("This Month"),
                        twips(2880, 300, 1400, 255));
    d.optDefault->setChecked(true);
    d.caption = make<QLabel>(d.frame, QStringLiteral("Label4"), twips(120, 620, 4200, 195));
    d.caption->setText(QStringLiteral("Starting on                          Ending on"));
    d.start = make<QLineEdit>(d.frame, startName, twips(120, 840, 1320, 285));
    d.end = make<QLineEdit>(d.frame, endName, twips(2040, 840, 1320, 285));
    for (int i = 0; i < 2; ++i)
        d.image[i] = calendarButton(d.frame, QStringLiteral("Image1(%1)").arg(i),
                                    twips(i == 0 ? 1450 : 3370, 840, 285, 270));
    return d;
}

QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QDate dateIn(const QLineEdit* box) {
    return text::slashDate(box->text()).value_or(QDate());
}

void onFocusOut(QWidget* widget, std::function<void()> handler) {
    new FocusWatcher(widget, QEvent::FocusOut, std::move(handler));
}

void onFocusIn(QWidget* widget, std::function<void()> handler) {
    new FocusWatcher(widget, QEvent::FocusIn, std::move(handler));
}

BusyCursor::BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
    QApplication::restoreOverrideCursor();
}

Database openDatabase() {
    return Database::open(programState().DatabasePath);
}

QString databaseError(const Database& db) {
    return db.error().text.isEmpty() ? QStringLiteral("The database could not be opened.")
                                     : db.error().text;
}

}  // namespace parts
