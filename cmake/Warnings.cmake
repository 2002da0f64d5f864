# The project's own warnings, linked PRIVATE by each of its targets so that they never reach a
# project that takes this one in. STATION_WERROR turns them into errors (scripts/test does).
option(STATION_WERROR "Treat the project's warnings as errors" OFF)
add_library(station_warnings INTERFACE)
target_compile_options(station_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wpedantic -Wnon-virtual-dtor -Wformat=2
  $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-Wsuggest-override>)

# Every target of the project, warnings as errors when asked for.
function(station_own_target target)
  target_link_libraries(${target} PRIVATE station_warnings)
  if(STATION_WERROR)
    set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR ON)
  endif()
endfunction()

# Instrumentation (sanitizers, fuzzing) must reach every object and every link, so it is PUBLIC,
# in a target of its own: fuzz/ adds its flags here.
add_library(station_instrument INTERFACE)
if(STATION_SANITIZE)
  target_compile_options(station_instrument INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(station_instrument INTERFACE -fsanitize=address,undefined)
endif()
