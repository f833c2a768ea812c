list(APPEND JT_UI_SOURCES
    src/common/record_navigator.cpp)
