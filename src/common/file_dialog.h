#pragma once
// The file-open dialog of every window that asks for a file. Tests answer it instead of showing it.

#include <QString>
#include <optional>

class QWidget;

class OpenFileDialog {
public:
    // The chosen file; nullopt when the user cancelled.
    static std::optional<QString> choose(QWidget* parent, const QString& title,
                                         const QString& folder, const QString& filter);

    // Tests: the next dialog is answered with `path`, or cancelled; with test mode on, a dialog
    // without an answer is cancelled.
    static void setTestMode(bool on);
    static void setNextAnswer(const QString& path);
    static void setNextCancel();
};
