#include "common/box_text.h"

#include <QValidator>

#include "common/text_rules.h"

namespace parts {
namespace {

class BoxText : public QValidator {
public:
    BoxText(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

    State validate(QString& input, int& pos) const override {
        const QString kept = text::fromBox(input, limit_);
        if (kept != input) {
            input = kept;
            pos = qMin<int>(pos, int(kept.size()));
        }
        return Acceptable;
    }

private:
    int limit_;
};

}  // namespace

void limitText(QLineEdit* box, int limit) {
    // The box's own limit counts halves of characters: it leaves room for the rule's cut.
    box->setMaxLength(limit < 0 ? 32767 : qMin(2 * limit, 32767));
    box->setValidator(new BoxText(limit, box));
}

void limitText(QPlainTextEdit* box, std::function<QString(const QString&)> fit) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, fit = std::move(fit)] {
        const QString typed = box->toPlainText();
        const QString kept = fit(typed);
        if (kept == typed) return;
        const int position = qMin(box->textCursor().position(), int(kept.size()));
        box->setPlainText(kept);  // its own change comes back here as fitting
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(position);
        box->setTextCursor(cursor);
    });
}

}  // namespace parts
