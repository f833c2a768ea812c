/*
 * Builds the File Structure help: six heading-and-body sections on the formats of the codes the
 * station takes, laid out top to bottom by addSections with a stretch after the last. The labels
 * are children of the window, and no pointers to them are kept.
 */
#include "station/help/frm_help.h"

// The size is 5565 by 7905 twips, made a fixed pixel size by HelpWindow.
frmHelp::frmHelp(const QWidget* over)
    : HelpWindow("frmHelp", "File Structure for Job Tracking", 5565, 7905, over) {
    // The texts are fixed help strings and nothing here checks a code against them. For example,
    // the five-digit OpCode splits 2 + 3, so 01010 is department 01 and operation 010.
    addSections({
        {"Label1", "Employee Codes", "Label2",
         QStringLiteral("The Employee Code is a 2 digit number from 02 to 99.  No more than 98 "
                        "employees may be asigned to this system, although many companies will "
                        "use several of the codes to represent Contract Employees or New Hires "
                        "and label them as such.")},
        {"Label3", "OpCodes (Dept and Operations)", "Label4",
         QStringLiteral("The OpCode is a five digit number: the first two digits are the "
                        "department number, the last three the operation number. For example, "
                        "01010 is department 01, operation 010, both assigned by the owner. "
                        "There are 14 operations per department.")},
        {"Label5", "Departments", "Label6",
         QStringLiteral("Department codes are not used to track a job; they only identify the "
                        "department of an OpCode. Department numbers have 2 digits, from 01 to "
                        "99, with no letters. A department is one of the plant's major cost "
                        "centers.")},
        {"Label7", "Operations", "Label8",
         QStringLiteral("Operation Codes are 3-digit numbers from 001 to 014. Halvenor Users may "
                        "expand these numbers as desired.")},
        {"Label9", "Job Number Codes", "Label10",
         QStringLiteral("These codes may be scanned from any Job Ticket or entered manually "
                        "(full 8 digits) followed by ENTER or selected from the drop down list. "
                        "There are no files used to create these numbers as they are assigned "
                        "by the Job Tracking Application.")},
        {"Label11", "Special Functions", "Label12",
         QStringLiteral("To log an employee out, enter the employee number: all jobs of that "
                        "employee are logged off the screen. Every typed entry must be followed "
                        "by ENTER. Remember: employee numbers run from 02 to 99, operation codes "
                        "have 5 digits and job numbers 8 digits.")},
    });
}
