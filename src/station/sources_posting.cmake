list(APPEND JT_CORE_SOURCES
    src/station/monthly_activity_file.cpp
    src/station/pending_postings.cpp
    src/station/posting.cpp
    src/station/posting_line.cpp
    src/station/posting_rules.cpp
    src/station/posting_rows.cpp
    src/station/scan_code.cpp
    src/station/station_lookups.cpp)
list(APPEND JT_UI_SOURCES
    src/station/wexbury1_open_postings.cpp
    src/station/wexbury1_posting.cpp)
