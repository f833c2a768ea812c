list(APPEND JT_CORE_SOURCES
    src/customers/csr_list_model.cpp
    src/customers/csr_table.cpp)
list(APPEND JT_UI_SOURCES
    src/customers/frm_csr.cpp)
