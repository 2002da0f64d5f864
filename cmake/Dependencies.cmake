# Every library the engine and the game stand on, gathered into one interface target
# (station_deps) so that linking station_game carries them all. Debian packages: scripts/packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(STATION_PC REQUIRED IMPORTED_TARGET
  sdl2 SDL2_mixer egl glesv2 freetype2 harfbuzz fontconfig expat libcurl libzip libmd libcrypto
  stb tinygltf)
pkg_check_modules(STATION_RAPIDJSON REQUIRED IMPORTED_TARGET RapidJSON)

add_library(station_deps INTERFACE)
target_link_libraries(station_deps INTERFACE PkgConfig::STATION_PC PkgConfig::STATION_RAPIDJSON
  Threads::Threads ${CMAKE_DL_LIBS})
