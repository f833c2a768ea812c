jt_add_test(test_job_numbers orders/test_job_numbers.cpp)
jt_add_test(test_job_entry orders/test_job_entry.cpp)
jt_add_test(test_job_log orders/test_job_log.cpp)
jt_add_test(test_frm_job_num orders/test_frm_job_num.cpp)
jt_add_test(test_frm_categories orders/test_frm_categories.cpp)

# Two stations taking job numbers at once: a worker process of our own, started twice.
add_executable(job_number_worker orders/job_number_worker.cpp)
target_link_libraries(job_number_worker PRIVATE jobtrack_core)
jt_add_test(test_job_number_processes orders/test_job_number_processes.cpp)
target_compile_definitions(test_job_number_processes PRIVATE
    JOB_NUMBER_WORKER="$<TARGET_FILE:job_number_worker>")
add_dependencies(test_job_number_processes job_number_worker)
