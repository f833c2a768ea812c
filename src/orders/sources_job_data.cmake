list(APPEND JT_CORE_SOURCES
    src/orders/job_data.cpp)
list(APPEND JT_UI_SOURCES
    src/orders/frm_job_data.cpp)
