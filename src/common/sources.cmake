list(APPEND JT_CORE_SOURCES
    src/common/clock.cpp
    src/common/database.cpp
    src/common/file_names.cpp
    src/common/job_locations.cpp
    src/common/program_state.cpp
    src/common/raw_rows.cpp
    src/common/station_control.cpp
    src/common/stepped_run.cpp
    src/common/text_list_model.cpp
    src/common/text_rules.cpp
    src/common/window_timer.cpp)
list(APPEND JT_UI_SOURCES
    src/common/file_dialog.cpp
    src/common/message_box.cpp
    src/common/office_art.cpp
    src/common/ui_services.cpp
    src/common/print_run.cpp
    src/common/window_parts.cpp)
