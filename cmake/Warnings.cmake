add_library(station_warnings INTERFACE)
target_compile_options(station_warnings INTERFACE -Wall -Wextra)
if(STATION_SANITIZE)
  target_compile_options(station_warnings INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(station_warnings INTERFACE -fsanitize=address,undefined)
endif()
