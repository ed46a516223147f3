# cmake -DCHECK=<CheckLayering.cmake> -DWORK=<scratch folder> -P TestCheckLayering.cmake
# The include check over a small tree of two libraries (upper over lower) and a folder of no
# library: every spelling of an include that points up, or outside every library, is refused,
# and a tree that points only down passes.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/layers.txt "lib_lower;lower;lower\nlib_upper;upper;upper,lower\n")
file(WRITE ${WORK}/src/lower/Lower.h "#pragma once\n")
file(WRITE ${WORK}/src/lower/Sibling.h "#pragma once\n")
file(WRITE ${WORK}/src/upper/Upper.h "#pragma once\n#include \"lower/Lower.h\"\n#include <vector>\n")
file(WRITE ${WORK}/src/nolibrary/Orphan.h "#pragma once\n")

function(run_check out_result out_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK}/src -DLAYERS=${WORK}/layers.txt -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}${error}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK}/src/nolibrary)
run_check(result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a tree whose includes point down was refused:\n${output}")
endif()
file(WRITE ${WORK}/src/nolibrary/Orphan.h "#pragma once\n")

# Each case: the file written into the lower library, and what the refusal must say.
set(cases
  "quoted|#include \"upper/Upper.h\"|upper/Upper.h (upper is not below lower)"
  "angle brackets|#include <upper/Upper.h>|the project header <upper/Upper.h> in angle brackets"
  "angle brackets to itself|#include <lower/Sibling.h>|the project header <lower/Sibling.h> in angle brackets"
  "relative path|#include \"../upper/Upper.h\"|by a relative path"
  "relative to its folder|#include \"Sibling.h\"|relative to its folder"
  "folder of no library|#include \"nolibrary/Orphan.h\"|belongs to no library")
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 include)
  list(GET entry 2 expected)
  file(WRITE ${WORK}/src/lower/Case.cpp "#include \"lower/Lower.h\"\n${include}\n")
  run_check(result output)
  if(result EQUAL 0)
    message(FATAL_ERROR "the include by ${name} was let through: ${include}")
  endif()
  string(FIND "${output}" "lower/Case.cpp" named)
  string(FIND "${output}" "${expected}" said)
  if(named EQUAL -1 OR said EQUAL -1)
    message(FATAL_ERROR "the include by ${name} was refused without saying \"${expected}\":\n${output}")
  endif()
  message("refused, ${name}: ${include}")
endforeach()
file(REMOVE ${WORK}/src/lower/Case.cpp)
