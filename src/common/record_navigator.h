#pragma once
// The bar of a data-bound cursor: first, previous, next and last buttons with the caption
// between them. It never moves before the first or past the last row; the window that owns the
// rows decides whether a requested move happens (it may first have to write the row it leaves).

#include <QLabel>
#include <QToolButton>
#include <QWidget>

class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    RecordNavigator(QWidget* parent, const QString& name, const QString& caption);

    void setRowCount(int rows);  // back to no row when 0
    int rowCount() const { return rows_; }
    // The current row, from 0; -1 when there is none.
    int position() const { return position_; }
    void setPosition(int row);

    QToolButton *cmdFirst, *cmdPrevious, *cmdNext, *cmdLast;
    QLabel* Caption;

public Q_SLOTS:
    void moveFirst() { request(0); }
    void movePrevious() { request(position_ - 1); }
    void moveNext() { request(position_ + 1); }
    void moveLast() { request(rows_ - 1); }

Q_SIGNALS:
    // A button asks for another row, always one that exists.
    void moveRequested(int row);

private:
    void request(int row);
    void updateButtons();

    int rows_ = 0;
    int position_ = -1;
};
