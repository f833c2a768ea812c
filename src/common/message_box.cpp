#include "common/message_box.h"

#include <QPointer>
#include <QQueue>
#include <QTextEdit>

#include "common/end_request.h"
#include "common/event_log.h"
#include "common/program_state.h"
#include "common/ui_services.h"

namespace {

bool g_testMode = false;
QQueue<MessageBox::Button> g_answers;
QList<MessageBox::Shown> g_shown;
std::function<void(const MessageBox::Shown&)> g_whenShown;
// Tests: how many boxes are being recorded, one within another, and which of them was withdrawn.
int g_openBoxes = 0;
int g_withdrawnBox = 0;

MessageBox::Button firstButtonOf(QMessageBox::StandardButtons buttons) {
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
        if (buttons.testFlag(static_cast<MessageBox::Button>(bit)))
            return static_cast<MessageBox::Button>(bit);
    return QMessageBox::Ok;
}

// A question with Yes and No defaults to No wherever it asks: Enter, or a key typed on after a
// Save, must not delete or drop anything.
MessageBox::Button defaultOf(QMessageBox::StandardButtons buttons, MessageBox::Button given) {
    if (given != QMessageBox::NoButton) return given;
    if (buttons.testFlag(QMessageBox::Yes) && buttons.testFlag(QMessageBox::No))
        return QMessageBox::No;
    return QMessageBox::NoButton;
}

}  // namespace

namespace {

QString captionOf(const QString& title) {
    return title.isEmpty() ? QString::fromLatin1(kProgramTitle) : title;
}

void record(const MessageBox::Shown& box) {
    g_shown.append(box);
    if (g_whenShown) g_whenShown(g_shown.last());
}

// Nobody answers once the program was asked to end: what the box would have said is logged, and
// its caller hears that it was not answered.
MessageBox::Button unasked(const QString& text) {
    eventlog::record(QStringLiteral("Not shown, the program being asked to end: ") + text);
    return QMessageBox::NoButton;
}

MessageBox::Button ask(QWidget* parent, const MessageBox::Shown& shown) {
    if (endrequest::requested()) return unasked(shown.text);
    if (g_testMode) {
        const int box = ++g_openBoxes;
        record(shown);
        --g_openBoxes;
        const MessageBox::Button answer =
            g_answers.isEmpty() ? QMessageBox::NoButton : g_answers.dequeue();
        if (g_withdrawnBox == box) {
            g_withdrawnBox = 0;
            return QMessageBox::NoButton;
        }
        if (answer != QMessageBox::NoButton) return answer;
        return shown.defaultButton != QMessageBox::NoButton ? shown.defaultButton
                                                            : firstButtonOf(shown.buttons);
    }
    // The box belongs to its window, which is kept while the box waits; should it be destroyed
    // all the same (by whoever owns it), it frees the box, which must not be freed again here.
    const QPointer<QWidget> asking = parent ? parent->window() : nullptr;
    const ui::KeptWhileAsking kept(asking);
    QPointer<QMessageBox> box = MessageBox::make(parent, shown);
    const int answer = box->exec();
    if (!box) return QMessageBox::NoButton;
    delete box.data();
    ui::keepKeyboardAlive(asking);
    return static_cast<MessageBox::Button>(answer);
}

}  // namespace

MessageBox::Button MessageBox::show(QWidget* parent, const QString& text, const QString& title,
                                    QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                    Button given) {
    return ask(parent, {.text = text,
                        .title = captionOf(title),
                        .icon = icon,
                        .buttons = buttons,
                        .defaultButton = defaultOf(buttons, given)});
}

void MessageBox::showWithDetails(QWidget* parent, const QString& text, const QString& details) {
    ask(parent, {.text = text,
                 .title = captionOf({}),
                 .icon = QMessageBox::NoIcon,
                 .buttons = QMessageBox::Ok,
                 .details = details});
}

QMessageBox* MessageBox::make(QWidget* parent, const Shown& shown) {
    auto* box = new QMessageBox(shown.icon, shown.title, shown.text, shown.buttons, parent);
    if (shown.defaultButton != QMessageBox::NoButton) box->setDefaultButton(shown.defaultButton);
    if (!shown.details.isEmpty()) {
        box->setDetailedText(shown.details);
        // Qt leaves the area out of the Tab chain: the keyboard scrolls it too.
        for (QTextEdit* area : box->findChildren<QTextEdit*>())
            area->setFocusPolicy(Qt::StrongFocus);
    }
    return box;
}

QMessageBox* MessageBox::notify(QWidget* parent, const QString& text, const QString& title,
                                QMessageBox::Icon icon) {
    const Shown shown{.text = text,
                      .title = captionOf(title),
                      .icon = icon,
                      .buttons = QMessageBox::Ok,
                      .waits = false};
    if (g_testMode) {
        record(shown);
        return nullptr;
    }
    QMessageBox* box = make(parent, shown);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    QObject::connect(box, &QMessageBox::finished, box, &QObject::deleteLater);
    box->show();
    return box;
}

void MessageBox::setTestMode(bool on) {
    g_testMode = on;
}
void MessageBox::withdraw(QWidget* parent) {
    if (g_testMode) {
        g_withdrawnBox = g_openBoxes;
        return;
    }
    for (QMessageBox* box : parent->findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly))
        if (box->isVisible()) box->done(QMessageBox::NoButton);
}

void MessageBox::withdrawAll() {
    // A menu up (a spin box's own, in a dialog of Qt's) runs a loop of its own too, and no box is
    // over it: closed first, or the program's loop would never be reached again.
    QWidget* closedMenu = nullptr;
    while (QWidget* menu = QApplication::activePopupWidget()) {
        if (menu == closedMenu) break;
        menu->close();
        closedMenu = menu;
    }
    QWidget* withdrawn = nullptr;
    while (QWidget* waiting = QApplication::activeModalWidget()) {
        if (waiting == withdrawn) return;  // one that would not go is tried again later
        if (auto* dialog = qobject_cast<QDialog*>(waiting))
            dialog->done(0);  // a box's NoButton, a dialog's Rejected
        else
            waiting->close();
        withdrawn = waiting;
    }
}

void MessageBox::setNextAnswer(Button answer) {
    g_answers.enqueue(answer);
}
const QList<MessageBox::Shown>& MessageBox::shown() {
    return g_shown;
}
void MessageBox::whenShown(std::function<void(const Shown&)> then) {
    g_whenShown = std::move(then);
}
void MessageBox::clearShown() {
    g_shown.clear();
    g_answers.clear();
}
