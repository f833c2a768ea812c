#pragma once
// One rule for the text of every box of the office windows: what is typed or pasted is kept
// without control characters and cut at the box's limit in characters as the database counts
// them, never between the two halves of one character.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

namespace parts {

// Limits `box` to `limit` characters (a negative limit: no cut, control characters still
// removed).
void limitText(QLineEdit* box, int limit = -1);
// Keeps `box` holding only what `fit` leaves of its text (what its column keeps).
void limitText(QPlainTextEdit* box, std::function<QString(const QString&)> fit);

}  // namespace parts
