#pragma once
// The windows' colours, named once by what each is for; free of widgets, so that models and
// other code without windows take them too.

#include <QColor>

namespace parts {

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
// The picture button across a window's top: a teal glow over the banner's face, edged darker.
inline const QColor kBannerButtonGlow(16, 119, 128);
inline const QColor kBannerButtonEdge(40, 60, 70);
inline const QColor kBannerButtonText(Qt::white);
// A label working as a button: light bold text on the banner's face, edged in black.
inline const QColor kLabelButtonText(Qt::white);
inline const QColor kLabelButtonEdge(Qt::black);
// A window's title in light text on black.
inline const QColor kDarkTitle(Qt::black);
inline const QColor kDarkTitleText(Qt::white);
// Lists and boxes.
inline const QColor kPickList(192, 255, 255);      // a list to choose from, on a sheet face
inline const QColor kOpenBox(Qt::white);           // a box open for typing
inline const QColor kLockedBox(200, 200, 200);     // a closed box, in the system's scroll-bar grey
inline const QColor kLockedName(192, 255, 255);    // a closed box naming what the frame shows
inline const QColor kCounterBox(192, 255, 255);    // a box of the job-number counter
inline const QColor kContactFrame(221, 219, 205);  // the customer's contact frame
inline const QColor kButtonFace(240, 240, 240);    // a frame in the plain button face
inline const QColor kPanelCaption(128, 64, 64);    // a caption on a grey panel
inline const QColor kNoteText(128, 0, 0);          // a dark red instruction above a form
// The order entry: dark red entries on a quiet grey panel, a lamp telling whether it is saved,
// and a toolbar band darker at its left.
inline const QColor kEntryText(128, 0, 0);
inline const QColor kEntryPanel(224, 224, 224);  // the panel, and the boxes while locked
inline const QColor kSavedLamp(0, 255, 0);
inline const QColor kNotSavedLamp(255, 0, 0);
inline const QColor kToolbarLeft(0, 64, 128);
inline const QColor kToolbarRight(64, 112, 160);
inline const QColor kToolbarEdge(128, 128, 128);
inline const QColor kToolbarText(Qt::white);
inline const QColor kToolbarHover(255, 255, 255, 60);  // a light sheen over the button
// A grid of records: rows alternating in two creams, a chosen row in wheat, on a tan frame.
inline const QColor kGridRowOdd(247, 247, 239);
inline const QColor kGridRowEven(239, 239, 230);
inline const QColor kGridFace(247, 247, 239);  // the grid below its last row
inline const QColor kGridSelection(247, 222, 156);
inline const QColor kGridSelectionText(Qt::black);
inline const QColor kGridFrame(208, 201, 191);  // grid lines, heads, toolbar, closed boxes
inline const QColor kGridPanel(239, 239, 230);  // the panel the grid stands on
}  // namespace shades

}  // namespace parts
