list(APPEND JT_CORE_SOURCES
    src/setup/password_store.cpp
    src/setup/stock_caption.cpp)
list(APPEND JT_UI_SOURCES
    src/setup/frm_code.cpp
    src/setup/frm_passwords.cpp)
