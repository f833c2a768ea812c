list(APPEND JT_UI_SOURCES
    src/app/activity_reports_wiring.cpp
    src/app/archive_wiring.cpp
    src/app/composition.cpp
    src/app/customers_wiring.cpp
    src/app/import_wiring.cpp
    src/app/location_reports_wiring.cpp
    src/app/new_plant.cpp
    src/app/orders_wiring.cpp
    src/app/program_folder.cpp
    src/app/setup_areas.cpp
    src/app/station_control_wiring.cpp
    src/app/station_menus.cpp)
