list(APPEND JT_CORE_SOURCES
    src/station/posted_months.cpp)
# Writes the demo plant's monthly activity files from its postings (scripts/run.sh).
add_executable(demo_month_files src/station/demo_month_files_main.cpp)
target_link_libraries(demo_month_files PRIVATE jobtrack_core)
