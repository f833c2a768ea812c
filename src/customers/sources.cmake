list(APPEND JT_CORE_SOURCES
    src/customers/customer_tables.cpp
    src/customers/customer_posting.cpp)
list(APPEND JT_UI_SOURCES
    src/customers/frm_customer.cpp)
