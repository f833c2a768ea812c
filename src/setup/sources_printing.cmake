list(APPEND JT_CORE_SOURCES
    src/setup/badge_sheet.cpp
    src/setup/monthly_files.cpp
    src/setup/op_sheet.cpp)
list(APPEND JT_UI_SOURCES
    src/setup/frm6_badge3d.cpp
    src/setup/frm_badge.cpp
    src/setup/frm_del_act.cpp
    src/setup/frm_op_sheet.cpp)
