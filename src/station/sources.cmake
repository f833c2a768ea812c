list(APPEND JT_CORE_SOURCES
    src/station/open_postings_file.cpp
    src/station/pickers.cpp
    src/station/settings_files.cpp)
list(APPEND JT_UI_SOURCES
    src/station/frm_path.cpp
    src/station/station_art.cpp
    src/station/wexbury1.cpp
    src/station/wexbury1_scan.cpp
    src/station/wexbury1_shift.cpp)
