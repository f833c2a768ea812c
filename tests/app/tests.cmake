jt_add_test(test_window_captions app/test_window_captions.cpp)
jt_add_test(test_window_keys app/test_window_keys.cpp)
