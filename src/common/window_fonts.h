#pragma once
// The plant's windows were laid out for "MS Sans Serif" and "MS Serif"; where those are missing,
// the Liberation faces keep about their widths, so captions still fit their fixed windows.

#include <QFont>

inline QFont windowFace(const char* face, const char* standIn, QFont::StyleHint hint, qreal points,
                        bool bold) {
    QFont font;
    font.setFamilies({QString::fromLatin1(face), QString::fromLatin1(standIn)});
    font.setStyleHint(hint);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

inline QFont msSansSerif(qreal points, bool bold = false) {
    return windowFace("MS Sans Serif", "Liberation Sans", QFont::SansSerif, points, bold);
}

inline QFont msSerif(qreal points, bool bold = false) {
    return windowFace("MS Serif", "Liberation Serif", QFont::Serif, points, bold);
}

inline QFont courierNew(qreal points, bool bold = false) {
    return windowFace("Courier New", "Liberation Mono", QFont::TypeWriter, points, bold);
}
