#pragma once
// Frames with red captions, the title bands and picture buttons across a window's top, and a
// control's or window's colours by what each is for.

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <optional>

namespace parts {

// Frames

// A frame whose caption stands out in bold red (9.75 points).
QGroupBox* redFrame(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& geometry);
// A frame whose caption, and the captions of frames inside it, are bold red in the window's size.
QGroupBox* redCaptionFrame(QWidget* parent, const QString& name, const QString& caption,
                           const QRect& geometry);

// Colours

// The windows' colours, named by what each is for.
namespace shades {
inline const QColor kSheetFace(181, 209, 210);         // the sea-green face of sheets and reports
inline const QColor kBannerFace(51, 98, 115);          // a title band's background
inline const QColor kBannerText(234, 239, 233);        // a title band's text
inline const QColor kLightGrey(192, 192, 192);         // the classic window face
inline const QColor kQuietBox(224, 224, 224);          // a box that only shows, on a sheet face
inline const QColor kDeleteButton(255, 192, 192);      // a button that deletes
inline const QColor kExitButton(255, 192, 192);        // a button that closes its window
inline const QColor kReloadButton(192, 255, 255);      // a button that reads the data again
inline const QColor kFrameCaption(128, 0, 0);          // a frame's dark red caption
inline const QColor kCaptionRed(Qt::red);              // a red caption, heading or column head
inline const QColor kShadow(128, 128, 128);            // a drawn shadow or separator line
inline const QColor kDisabledCaption(160, 160, 160);   // a disabled picture button's caption
inline const QColor kEntryButton(192, 255, 255);       // a button that edits, adds or saves
inline const QColor kShownBox(192, 255, 255);          // a box that only shows, on a grey face
inline const QColor kDeleteButtonRose(255, 128, 128);  // Delete in the departments window
inline const QColor kDeleteButtonRed(255, 0, 0);       // Delete in the operations window
// The station's title band and the head of its open postings: light text on black; the title
// turns red for a refusal and amber while postings wait for the database.
inline const QColor kStationStrip(Qt::black);
inline const QColor kStationStripText(Qt::white);
inline const QColor kRefusalTitle(Qt::red);
inline const QColor kWaitingTitle(255, 200, 0);
}  // namespace shades

// A control's or window's colours, by what each is for. A role left out keeps the colour the
// widget has (or inherits); a window's roles pass on to the controls inside it.
struct Colours {
    std::optional<QColor> text = std::nullopt;     // captions and labels
    std::optional<QColor> face = std::nullopt;     // the widget's own background, filled in
    std::optional<QColor> boxText = std::nullopt;  // what boxes, lists and buttons show
    std::optional<QColor> boxFace = std::nullopt;  // inside boxes and lists, buttons' face
};
void colour(QWidget* widget, const Colours& colours);
// A style sheet's "background-color: ..." for `face`.
QString backgroundStyle(const QColor& face);

// Banners

// The bold centred title band of the window's top edge.
QLabel* banner(QWidget* parent, const QString& name, const QString& caption, int widthTwips,
               const QColor& back, const QColor& fore);
// A picture button across the window's top, with the program's name; it does nothing.
QPushButton* bannerButton(QWidget* parent, const QString& name, const QString& caption,
                          const QRect& geometry);
// The heading band under the banner: bold "Courier New" 12, highlight text on the button-text
// colour.
void makeBanner(QLabel* band);

}  // namespace parts
