/*
 * Builds the one-section Location Help on a white background, with the job location text shared
 * with the General Operations help.
 */
#include "station/help/frm_help_loc.h"

frmHelpLoc::frmHelpLoc(const QWidget* over)
    : HelpWindow("frmHelpLoc", "Location Help", 5895, 2415, over) {
    setBackground(Qt::white);
    addSections({{"Label1", "Job Location Screen", "Label2",
                  helptext::jobLocationScreen("on the left of the screen")}});
}
