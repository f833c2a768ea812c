/*
 * Shows Qt's open-file dialog unless test mode or an end request answers first; tests turn test
 * mode on and queue one answer for each dialog.
 */
#include "common/file_dialog.h"

#include <QFileDialog>
#include <QPointer>

#include "common/end_request.h"
#include "common/ui_services.h"

namespace {

bool g_testMode = false;
std::optional<QString> g_answer;

}  // namespace

std::optional<QString> OpenFileDialog::choose(QWidget* parent, const QString& title,
                                              const QString& folder, const QString& filter) {
    // std::exchange returns the queued answer and clears it, so each answer serves one dialog
    // only.
    if (g_testMode) return std::exchange(g_answer, std::nullopt);
    if (endrequest::requested()) return std::nullopt;  // nobody is there to choose
    const QPointer<QWidget> asking = parent ? parent->window() : nullptr;
    const ui::KeptWhileAsking kept(asking);
    const QString chosen = QFileDialog::getOpenFileName(parent, title, folder, filter);
    ui::keepKeyboardAlive(asking);
    // An empty result from getOpenFileName is a cancel.
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

void OpenFileDialog::setTestMode(bool on) {
    g_testMode = on;
    g_answer.reset();
}

void OpenFileDialog::setNextAnswer(const QString& path) {
    g_answer = path;
}

void OpenFileDialog::setNextCancel() {
    g_answer.reset();
}
