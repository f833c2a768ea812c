jt_add_test(test_archive_job archive / test_archive_job.cpp)
