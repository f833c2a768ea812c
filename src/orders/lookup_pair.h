#pragma once
// A code field as the office windows show it: a drop-down list of codes, with a box of the same
// value laid over the list's edit area so that only the arrow shows beside it. The box is what is
// read and typed into; choosing from the list copies the choice into the box.

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

class QStringListModel;

// The two are the window's own children, beside the caption that labels the list: a screen
// reader finds a list's label among its siblings.
class LookupPair : public QObject {
    Q_OBJECT
public:
    // `combo` and `box` are the places of the two, in the parent's coordinates.
    LookupPair(QWidget* parent, const QString& comboName, const QString& boxName, QRect combo,
               QRect box);

    QComboBox* const list;
    QLineEdit* const box;

    // The list's text, which may be any text, listed or not.
    QString listText() const { return list->currentText(); }
    void setListText(const QString& text);
    // New list entries; the list's text stays as it was.
    void refill(const QStringList& codes);

    // Locked: the box cannot be typed into and the list not opened.
    void setLocked(bool locked);

    // A code typed into the box and not yet taken up: emits typed() now (before printing, so the
    // page shows the item the box names).
    void takeUpTyped();

Q_SIGNALS:
    // A code was chosen from the list (and copied into the box).
    void picked();
    // A code was typed into the box (the list's text follows it) and the typing has ended.
    void typed();

private:
    bool typing_ = false;
    QStringListModel* codes_;
};
