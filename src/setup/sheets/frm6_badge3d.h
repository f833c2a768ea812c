#pragma once
// The badge sheet: six badges in two columns and three rows, each a background picture, a logo,
// the employee's bar code and name. It is never shown; its image is what prints.

#include <QLabel>
#include <QWidget>
#include <array>

#include "common/code39_label.h"
#include "setup/sheets/badge_sheet.h"

// The four parts of one badge, placed with the background's top-left corner at a point (twips).
struct BadgeParts {
    QLabel* background;
    QLabel* logo;
    BarCodeLabel* barCode;
    QLabel* name;

    static BadgeParts build(QWidget* parent, const QString& index, int leftTwips, int topTwips);
    void show(const badges::Badge& badge);
};

class frm6Badge3D : public QWidget {
    Q_OBJECT
public:
    explicit frm6Badge3D(QWidget* parent = nullptr);

    std::array<QLabel*, badges::kSlots> Image3;  // backgrounds
    std::array<QLabel*, badges::kSlots> Image1;  // logos
    std::array<BarCodeLabel*, badges::kSlots> lblBarCode;
    std::array<QLabel*, badges::kSlots> lblEmpl;

    void setBackground(const QPixmap& picture);
    void setLogo(const QPixmap& picture);
    void fill(const QList<badges::Badge>& sheet);
};

namespace badgeart {
// The background every badge shows until one is chosen.
QPixmap defaultBackground();
// A plain white background, for a background picture that cannot be loaded.
QPixmap plainBackground();
// The thumbnail of background picture `index`.
QPixmap thumbnail(int index, const QSize& size);
}  // namespace badgeart
