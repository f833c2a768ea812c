jt_add_test(test_archive_job archive/test_archive_job.cpp)

# An archive run in a process of its own, which the test stops with a kill.
add_executable(archive_worker archive/archive_worker.cpp)
target_link_libraries(archive_worker PRIVATE jobtrack_core)
jt_add_test(test_archive_processes archive/test_archive_processes.cpp)
target_compile_definitions(test_archive_processes PRIVATE
    ARCHIVE_WORKER="$<TARGET_FILE:archive_worker>")
add_dependencies(test_archive_processes archive_worker)
jt_add_test(test_archive_windows archive/test_archive_windows.cpp)
# The job archived by another process while a station runs.
target_compile_definitions(test_archive_windows PRIVATE ARCHIVE_WORKER="$<TARGET_FILE:archive_worker>")
add_dependencies(test_archive_windows archive_worker)
