list(APPEND JT_UI_SOURCES
    src/archive/archive_windows.cpp
    src/archive/check_list.cpp)
