/*
 * Defines Wexbury1's scan-box wiring and the txtEmpC key-press handler.
 */
#include "station/wexbury1.h"

void Wexbury1::wireScanBox() {}

void Wexbury1::txtEmpC_KeyPress(int& KeyAscii) { (void)KeyAscii; }
