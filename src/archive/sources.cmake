list(APPEND JT_CORE_SOURCES
    src/archive/archive_tables.cpp
    src/archive/archive_job.cpp
    src/archive/archive_lists.cpp
    src/archive/text_column.cpp)
