# Fails when a file of MODULE includes a project header outside the folders in ALLOWED.
# A project header is a quoted include with a folder in it ("engine/scene/Node.h"); headers
# next to the including file and system headers (<...>) are not checked.
string(REPLACE "|" ";" allowed "${ALLOWED}")
string(REPLACE "|" ";" files "${FILES}")
set(wrong)
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "\"([^\"]+)/[^/\"]+\"")
      continue()
    endif()
    set(folder ${CMAKE_MATCH_1})
    if(NOT EXISTS ${ROOT}/${folder} AND NOT EXISTS ${PROJECT}/${folder})
      continue()  # a library's own folder, such as "rapidjson/error"
    endif()
    list(FIND allowed ${folder} at)
    if(at EQUAL -1)
      file(RELATIVE_PATH shown ${ROOT} ${file})
      list(APPEND wrong "  ${shown}: ${line}")
    endif()
  endforeach()
endforeach()
if(wrong)
  list(JOIN wrong "\n" text)
  message(FATAL_ERROR "${MODULE} includes from modules it does not depend on:\n${text}\n"
                      "Add the module to its DEPENDS (when that keeps the graph one way) or move the code.")
endif()
file(WRITE ${STAMP} "ok\n")
