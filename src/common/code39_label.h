#pragma once
// A label that shows its text as a Code 39 bar code when its font is the bar code font, as a
// label set in "3 of 9 Barcode" would; in any other font it is a plain label.

#include <QLabel>

class BarCodeLabel : public QLabel {
    Q_OBJECT
public:
    explicit BarCodeLabel(QWidget* parent = nullptr) : QLabel(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};
