list(APPEND JT_CORE_SOURCES
    src/station/versions_file.cpp)
list(APPEND JT_UI_SOURCES
    src/station/frm_about.cpp
    src/station/frm_bar_code.cpp
    src/station/frm_gen.cpp
    src/station/frm_help.cpp
    src/station/frm_help_loc.cpp
    src/station/frm_scan.cpp
    src/station/help_art.cpp
    src/station/help_window.cpp
    src/station/window_activation.cpp
    src/station/window_placement.cpp)
