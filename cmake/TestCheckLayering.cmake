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

# The tests and benchmarks are read by the same rules: a test folder reaches what its binary links
# (here the lower library), its helpers are spelled from tests/ or stand beside it.
file(WRITE ${WORK}/layers.txt "lib_lower;lower;lower\nlib_upper;upper;upper,lower\ntest_lower;tests/lower;lower\ntest_support;tests/support;lower\nbench;bench;upper,lower\n")
file(WRITE ${WORK}/tests/support/Helper.h "#pragma once\n")
file(WRITE ${WORK}/tests/lower/Beside.h "#pragma once\n")
file(WRITE ${WORK}/tests/lower/LowerTest.cpp "#include \"lower/Lower.h\"\n#include \"support/Helper.h\"\n#include \"Beside.h\"\n")
file(WRITE ${WORK}/bench/Bench.cpp "#include \"upper/Upper.h\"\n#include \"support/Helper.h\"\n")
file(REMOVE_RECURSE ${WORK}/src/nolibrary)
function(run_tree_check out_result out_output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK}/src -DLAYERS=${WORK}/layers.txt -DTESTS_DIR=${WORK}/tests
                          -DBENCH_DIR=${WORK}/bench -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}${error}" PARENT_SCOPE)
endfunction()
run_tree_check(result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tests and benchmarks whose includes point down were refused:\n${output}")
endif()

# Each case: the file, what it includes, and what the refusal must say.
set(tree_cases
  "tests/lower/CaseTest.cpp|#include \"upper/Upper.h\"|upper/Upper.h (upper is not below tests/lower)"
  "tests/lower/CaseTest.cpp|#include <support/Helper.h>|the project header <support/Helper.h> in angle brackets"
  "tests/lower/CaseTest.cpp|#include \"../support/Helper.h\"|by a relative path"
  "tests/other/CaseTest.cpp|#include \"lower/Lower.h\"|tests/other/CaseTest.cpp belongs to no library"
  "bench/Case.cpp|#include <upper/Upper.h>|the project header <upper/Upper.h> in angle brackets")
foreach(entry IN LISTS tree_cases)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 include)
  list(GET entry 2 expected)
  file(WRITE ${WORK}/${file} "${include}\n")
  run_tree_check(result output)
  file(REMOVE ${WORK}/${file})
  if(result EQUAL 0)
    message(FATAL_ERROR "${file} was let through: ${include}")
  endif()
  string(FIND "${output}" "${file}" named)
  string(FIND "${output}" "${expected}" said)
  if(named EQUAL -1 OR said EQUAL -1)
    message(FATAL_ERROR "${file} with ${include} was refused without saying \"${expected}\":\n${output}")
  endif()
  message("refused, ${file}: ${include}")
endforeach()

# A subsystem that depends on a sibling subsystem in CMake is refused, though every include of
# its files points at a library it links.
file(WRITE ${WORK}/layers.txt "lib_lower;lower;lower;subsystem\nlib_upper;upper;upper,lower;subsystem\n")
run_check(result output)
string(FIND "${output}" "lib_upper depends on the sibling subsystem lower" said)
if(result EQUAL 0 OR said EQUAL -1)
  message(FATAL_ERROR "a subsystem depending on its sibling was not refused:\n${output}")
endif()
message("refused, a subsystem depending on its sibling")
