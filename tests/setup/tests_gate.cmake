jt_add_test(test_password_store setup/test_password_store.cpp)
jt_add_test(test_gate setup/test_gate.cpp)
jt_add_test(test_frm_passwords setup/test_frm_passwords.cpp)
