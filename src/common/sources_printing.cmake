list(APPEND JT_CORE_SOURCES
    src/common/code39.cpp
    src/common/printer.cpp
    src/common/report_output.cpp
    src/common/report_page_frame.cpp)
list(APPEND JT_UI_SOURCES
    src/common/code39_label.cpp
    src/common/printer_ui.cpp)
