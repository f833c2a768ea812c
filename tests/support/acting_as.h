#pragma once
// The process acting as an ordinary user while it lives (its real and effective ids, as a
// station's login gives them), root again after. Only for tests run as root.

#include <unistd.h>

class ActingAs {
public:
    explicit ActingAs(uid_t user) {
        ::setresgid(user, user, 0);
        ::setresuid(user, user, 0);
    }
    ~ActingAs() {
        ::setresuid(0, 0, 0);
        ::setresgid(0, 0, 0);
    }
    ActingAs(const ActingAs&) = delete;
    ActingAs& operator=(const ActingAs&) = delete;
};
