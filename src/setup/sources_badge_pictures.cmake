list(APPEND JT_CORE_SOURCES
    src/setup/badge_backgrounds.cpp)
# Writes the demo plant's badge background pictures into a data folder (scripts/run.sh).
add_executable(badge_pictures src/setup/badge_pictures_main.cpp)
target_link_libraries(badge_pictures PRIVATE jobtrack_core)
