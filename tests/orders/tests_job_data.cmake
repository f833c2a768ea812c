jt_add_test(test_job_data orders/test_job_data.cpp)
jt_add_test(test_frm_job_data orders/test_frm_job_data.cpp)
