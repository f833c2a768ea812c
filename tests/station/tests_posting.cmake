jt_add_test(test_posting_line station/test_posting_line.cpp)
jt_add_test(test_posting_rows station/test_posting_rows.cpp)
jt_add_test(test_open_postings_file station/test_open_postings_file.cpp)
jt_add_test(test_posting_record station/test_posting_record.cpp)
jt_add_test(test_station_posting station/test_station_posting.cpp)
jt_add_test(test_station_busy station/test_station_busy.cpp)

# Two stations posting at once: a worker process of our own, started twice by the test.
add_executable(posting_worker station/posting_worker.cpp)
target_link_libraries(posting_worker PRIVATE jobtrack_core)
jt_add_test(test_posting_processes station/test_posting_processes.cpp)
target_compile_definitions(test_posting_processes PRIVATE
    POSTING_WORKER="$<TARGET_FILE:posting_worker>")
add_dependencies(test_posting_processes posting_worker)
