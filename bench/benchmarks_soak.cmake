# The plant soak: station processes, a lock-taking process and random kills for minutes, then
# every scan reconciled. Run by hand; CI only builds it.
add_executable(soak_station soak_station.cpp)
target_link_libraries(soak_station PRIVATE jobtrack_core SQLite::SQLite3)
target_compile_definitions(soak_station PRIVATE JT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
