#pragma once
// Every column a posting records, one row a line, in the order the rows were written.

#include "test_plant.h"

namespace postingcolumns {

inline QString modaRows(const TestPlant& plant) {
    return plant
        .column(
            "SELECT DATE||'|'||EMPLID||'|'||LOGINTIME||'|'||LOGOUTTIME||'|'||SLOGINTIME||'|'||"
            "SLOGOUTTIME||'|'||ELAPSED||'|'||JOB||'|'||OPCODE||'|'||TERM||'|'||"
            "printf('%.8f',TIMESTAMP)||'|'||QTY||'|'||MATLCODE FROM MODA ORDER BY rowid")
        .join('\n');
}

inline QString jobRows(const TestPlant& plant) {
    return plant
        .column(
            "SELECT Job||'|'||Date||'|'||Emplid||'|'||LogInTime||'|'||Logouttime||'|'||"
            "Elapsed||'|'||Code||'|'||ifnull(OrderBy,'null') FROM JOB ORDER BY rowid")
        .join('\n');
}

// The job, the employee and the operation's code of each posting, in the order written.
inline QStringList jobsPosted(const TestPlant& plant) {
    return plant.column("SELECT Job || ' ' || Emplid || ' ' || Code FROM JOB ORDER BY rowid");
}

}  // namespace postingcolumns
