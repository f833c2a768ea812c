#pragma once
// The program asked to end from outside (a log-out's SIGTERM), for a test of what its windows do
// then. The request holds for the rest of the test program: a test that makes it comes last.
// Nothing ends the test program: its loop is not the program's.

#include <signal.h>

#include <QTest>

#include "common/end_request.h"

inline void requestEnd() {
    endrequest::onEndRequest([] {}, [] {});
    ::raise(SIGTERM);
    QTRY_VERIFY(endrequest::requested());
}
