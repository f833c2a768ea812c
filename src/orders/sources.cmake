list(APPEND JT_CORE_SOURCES
    src/orders/code_lookups.cpp
    src/orders/job_entry.cpp
    src/orders/job_log.cpp
    src/orders/job_numbers.cpp
    src/orders/product_categories.cpp)
list(APPEND JT_UI_SOURCES
    src/orders/frm_categories.cpp
    src/orders/frm_job_num.cpp
    src/orders/lookup_pair.cpp
    src/orders/oe_input.cpp
    src/orders/oe_input_actions.cpp)
