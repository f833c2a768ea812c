#pragma once

// Connects each maintenance area of the gate to the window that keeps it; run once at start.
void registerMaintenanceAreas();
