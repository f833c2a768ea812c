#pragma once
// Windows that read their lists once they are on the screen: opened as a user opens them, their
// lists read as their timer would read them after the first paint.

#include "common/ui_services.h"

namespace firstpaint {

// The lists of `window` read now, when it reads them after its first paint.
template <class W>
W* filled(W* window) {
    if constexpr (requires { window->tmrFill_Timer(); }) window->tmrFill_Timer();
    return window;
}

// Window W shown as the program shows it (made from `args` when none is open), its lists read.
template <class W, class... Args>
W* showFilled(Args&&... args) {
    return filled(ui::showWindow<W>(std::forward<Args>(args)...));
}

}  // namespace firstpaint
