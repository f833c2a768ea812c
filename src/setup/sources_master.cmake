list(APPEND JT_CORE_SOURCES
    src/setup/master_data.cpp)
list(APPEND JT_UI_SOURCES
    src/setup/frm_concur.cpp
    src/setup/frm_departments.cpp
    src/setup/frm_employees.cpp
    src/setup/frm_oper.cpp
    src/setup/station_cursors.cpp)
