jt_add_test(test_text_rules common/test_text_rules.cpp)
jt_add_test(test_database common/test_database.cpp)
jt_add_test(test_message_box common/test_message_box.cpp)
jt_add_test(test_job_locations common/test_job_locations.cpp)
