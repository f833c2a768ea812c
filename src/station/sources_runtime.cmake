list(APPEND JT_CORE_SOURCES
    src/station/shift_events.cpp
    src/station/station_defaults.cpp)
list(APPEND JT_UI_SOURCES
    src/station/frm_goto_lunch.cpp
    src/station/frm_start_shift.cpp
    src/station/shift_dialog.cpp)
