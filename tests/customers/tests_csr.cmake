jt_add_test(test_csr_table customers/test_csr_table.cpp)
jt_add_test(test_frm_csr customers/test_frm_csr.cpp)
