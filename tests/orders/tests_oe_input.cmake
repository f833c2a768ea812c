jt_add_test(test_oe_input orders/test_oe_input.cpp)
