/*
 * Builds the General Operations help from five heading-and-body sections through addSections,
 * which also adds the closing stretch. The third section is created with an empty body; its label
 * is then found by object name and given its text. The fourth shares its text with the Location
 * Help window through helptext::jobLocationScreen.
 */
#include "station/help/frm_gen.h"

frmGen::frmGen(const QWidget* over) : HelpWindow("frmGen", "General Operations", 5565, 9180, over) {
    // Each entry names its heading label, heading, body label and body. The names do not follow
    // screen order: the third body is Label9 and the fifth is Label10.
    addSections({
        {"Label1", "Single Employee Use", "Label2",
         QStringLiteral("When one employee works at an input screen, that employee keeps his or "
                        "her own default data, so only the job number needs entering to record "
                        "where a job is. An OpCode (5-digit number) may be entered first to "
                        "identify the location. Entering the job number posts the job.")},
        {"Label3", "Multi-Employee Use", "Label4",
         QStringLiteral("Up to 5 employees may share one screen if they keep this order: 1) "
                        "employee number and ENTER, 2) OpCode (equipment code) and ENTER, 3) the "
                        "full 8-digit job number, or a click on the job in the drop-down list. "
                        "The default data need not be entered first, and this order does not "
                        "create default data.")},
        {"Label5", "Default Data for Single Employee", "Label9", QString()},
        {"Label6", "Job Location Screen", "Label7", helptext::jobLocationScreen("on the left")},
        {"Label8", "Advanced Capabilities (Scanner)", "Label10",
         QStringLiteral("Several employees in different departments can track jobs by keeping "
                        "this order: 1) scan the employee number or badge, 2) scan the equipment "
                        "bar code (the 5-digit number attached to the press or bindery item), 3) "
                        "scan the job number on the job ticket. The same order applies to codes "
                        "typed on the keyboard, each followed by ENTER.")},
    });
    // The name must equal the body label name of the third section above, or findChild returns
    // null.
    Label9 = findChild<QLabel*>(QStringLiteral("Label9"));
    Label9->setText(
        QStringLiteral("Prior to using Job Tracking, you should set up the Default Screen so that "
                       "any missing scanned data will be filled in with the contents of the "
                       "Default Data. Note that hitting ESC will erase any scanned data and "
                       "replace with the contents of the Default Data."));
}
