#include "common/message_box.h"

#include <QQueue>

#include "common/program_state.h"

namespace {

bool g_testMode = false;
QQueue<MessageBox::Button> g_answers;
QList<MessageBox::Shown> g_shown;

MessageBox::Button firstButtonOf(QMessageBox::StandardButtons buttons) {
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
        if (buttons.testFlag(static_cast<MessageBox::Button>(bit)))
            return static_cast<MessageBox::Button>(bit);
    return QMessageBox::Ok;
}

}  // namespace

MessageBox::Button MessageBox::show(QWidget* parent, const QString& text, const QString& title,
                                    QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                    Button defaultButton) {
    const QString caption = title.isEmpty() ? QString::fromLatin1(kProgramTitle) : title;
    if (g_testMode) {
        g_shown.append({text, caption, icon, buttons});
        if (!g_answers.isEmpty()) return g_answers.dequeue();
        return defaultButton != QMessageBox::NoButton ? defaultButton : firstButtonOf(buttons);
    }
    QMessageBox box(icon, caption, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
    return static_cast<Button>(box.exec());
}

void MessageBox::setTestMode(bool on) {
    g_testMode = on;
}
void MessageBox::setNextAnswer(Button answer) {
    g_answers.enqueue(answer);
}
const QList<MessageBox::Shown>& MessageBox::shown() {
    return g_shown;
}
void MessageBox::clearShown() {
    g_shown.clear();
    g_answers.clear();
}
