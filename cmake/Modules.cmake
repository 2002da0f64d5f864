# One static library per module of the engine, and one for the game's base library (src/zul).
# A module names the modules it includes from; cmake/CheckIncludes.cmake runs before each module
# compiles and fails the build on an include of a module that is not named, so the graph stays
# one way (base at the bottom, app at the top: see the table in each call below).
set(STATION_CHECK_INCLUDES ${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake)

# station_module(<target> FOLDERS <folders below the root> [DEPENDS <module targets>]
#                [LIBRARIES <libraries>] [INCLUDE_ROOT <folder>] [RECURSE])
function(station_module target)
  cmake_parse_arguments(M "RECURSE" "INCLUDE_ROOT" "FOLDERS;DEPENDS;LIBRARIES" ${ARGN})
  if(NOT M_INCLUDE_ROOT)
    set(M_INCLUDE_ROOT ${PROJECT_SOURCE_DIR})
  endif()
  set(sources)
  set(files)
  foreach(folder IN LISTS M_FOLDERS)
    if(M_RECURSE)
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
           ${PROJECT_SOURCE_DIR}/${folder}/*.c)
      file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    else()
      file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp
           ${PROJECT_SOURCE_DIR}/${folder}/*.c)
      file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    endif()
    list(APPEND sources ${found})
    list(APPEND files ${found} ${headers})
  endforeach()
  # What this module may include: its own folders and those of the modules it names, as they
  # are written in an #include (relative to the include root).
  set(own)
  foreach(folder IN LISTS M_FOLDERS)
    set(dirs ${PROJECT_SOURCE_DIR}/${folder})
    if(M_RECURSE)
      file(GLOB_RECURSE below LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/${folder}/*)
      foreach(entry IN LISTS below)
        if(IS_DIRECTORY ${entry})
          list(APPEND dirs ${entry})
        endif()
      endforeach()
    endif()
    foreach(dir IN LISTS dirs)
      file(RELATIVE_PATH rel ${M_INCLUDE_ROOT} ${dir})
      list(APPEND own ${rel})
    endforeach()
  endforeach()
  set_property(GLOBAL PROPERTY ${target}_INCLUDE_FOLDERS ${own})
  set(allowed ${own})
  foreach(module IN LISTS M_DEPENDS)
    get_property(folders GLOBAL PROPERTY ${module}_INCLUDE_FOLDERS)
    list(APPEND allowed ${folders})
  endforeach()

  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${M_INCLUDE_ROOT})
  target_link_libraries(${target} PUBLIC station_instrument PRIVATE ${M_DEPENDS} ${M_LIBRARIES})
  station_own_target(${target})

  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/include-check/${target}.stamp)
  list(JOIN allowed "|" allowed_arg)
  list(JOIN files "|" files_arg)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DMODULE=${target}" "-DALLOWED=${allowed_arg}" "-DFILES=${files_arg}"
            "-DROOT=${M_INCLUDE_ROOT}" "-DPROJECT=${PROJECT_SOURCE_DIR}"
            "-DSTAMP=${stamp}"
            -P ${STATION_CHECK_INCLUDES}
    DEPENDS ${files} ${STATION_CHECK_INCLUDES}
    COMMENT "Checking the includes of ${target}" VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()
