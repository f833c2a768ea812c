/*
 * Defines Wexbury1::wireShiftEvents, which takes no action when called.
 */
#include "station/wexbury1.h"

void Wexbury1::wireShiftEvents() {}
