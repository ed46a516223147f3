# The .cpp files of the calling folder and its subfolders, except a subfolder with a CMakeLists.txt
# of its own.
function(pm_folder_sources out)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE own_lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list IN LISTS own_lists)
    get_filename_component(subdir ${list} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${subdir}/")
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# Precompiled (see pm_precompile): the standard headers most files of the module include,
set(PM_STD_HEADERS <algorithm> <chrono> <cstdint> <functional> <map> <memory> <optional> <stdexcept> <string>
    <string_view> <utility> <variant> <vector>)
# and the most included headers of each layer (they parse the database values' <chrono> and
# <variant>, the DAO and the screen model), in the order of the layers.
set(PM_LAYER_HEADER_LIBS platform_db platform_dao platform_ui platform_veklink platform_vekcontrols)
set(PM_LAYER_HEADERS_platform_db platform/db/DbContext.h platform/db/DbRows.h)
set(PM_LAYER_HEADERS_platform_dao platform/dao/TDAOFactory.h)
set(PM_LAYER_HEADERS_platform_ui platform/ui/ScreenModel.h)
set(PM_LAYER_HEADERS_platform_veklink platform/veklink/THostContext.h)
set(PM_LAYER_HEADERS_platform_vekcontrols platform/vekcontrols/TfrSimples_VEK.h platform/vekcontrols/TEdit_Codigo_Search_VEK.h)
# and, for the desktop host and its tests, the Qt headers most of their files include.
set(PM_QT_HEADERS <QApplication> <QCheckBox> <QComboBox> <QFileDialog> <QGroupBox> <QHeaderView> <QLabel>
    <QLineEdit> <QMenu> <QMenuBar> <QMessageBox> <QPlainTextEdit> <QPushButton> <QScreen> <QStatusBar>
    <QTabWidget> <QTableView> <QTimer> <QTreeWidget> <QVBoxLayout>)

# With a precompiled <string>, GCC 12 and 13 report the copies of an optimised string
# concatenation as writes or reads out of the bounds of the string (a known false positive of
# theirs, which fails the -Werror build at random); the sanitiser runs are the check for real
# out-of-bounds access. Test code, not optimised, does not meet it.
set(PM_PCH_OPTIONS "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 14)
  set(PM_PCH_OPTIONS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

# pm_precompile(<target> <libraries it may include from> [<more headers>...])
#   Each file of a library or test binary parses the same standard and platform headers: once per
#   target instead. A layer's headers join only where the target may include them, so a library
#   still sees only the layers below it.
function(pm_precompile target reach)
  set(headers ${PM_STD_HEADERS})
  foreach(lib IN LISTS PM_LAYER_HEADER_LIBS)
    if(lib IN_LIST reach)
      foreach(header IN LISTS PM_LAYER_HEADERS_${lib})
        list(APPEND headers "\"${header}\"")
      endforeach()
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers} ${ARGN})
  target_compile_options(${target} PRIVATE ${PM_PCH_OPTIONS})
endfunction()

# pm_library(<name> [DEPS <libs...>] [NO_SCREENS])
#   A static library of every .cpp of the calling folder and its subfolders, except a subfolder
#   with a CMakeLists.txt of its own (a library of its own); headers are included as
#   "<folder relative to src>/<file>.h". NO_SCREENS marks a data or engine library: configuring
#   fails when it reaches the screen model through its dependencies.
function(pm_library name)
  cmake_parse_arguments(ARG "NO_SCREENS" "" "DEPS" ${ARGN})
  pm_folder_sources(srcs)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # header-only until the folder gets its first source
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY PM_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY PM_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY PM_DEPS_${name} ${ARG_DEPS})
  set_property(GLOBAL PROPERTY PM_NO_SCREENS_${name} ${ARG_NO_SCREENS})
  if(srcs)
    pm_unity(${name})
  endif()
  # Making the precompiled header costs about as much as compiling five files: a library of a
  # handful of files does without.
  list(LENGTH srcs count)
  if(count GREATER_EQUAL 8)
    pm_reachable(${name} reach)
    pm_precompile(${name} "${reach}")
  endif()
endfunction()

# pm_unity(<target>), pm_unity_separate(<target> <files relative to the calling folder>...)
#   The files of a library, a host or a test binary are compiled in batches, one translation unit
#   each (UNITY_BUILD): the headers and the templates they instantiate are compiled and optimised
#   once per batch instead of once per file (a batch takes about 40 % of the processor time of its
#   files compiled one by one). Files in one batch share their anonymous namespaces, so a file
#   whose file-local names (helpers, constants, types in `namespace {` or `static`) are also
#   defined in another file of the target, or called unqualified there, is compiled on its own:
#   listed with pm_unity_separate in its folder. So is a file whose headers clash with another's
#   (two types of one name) or whose class holds a file-local type (-Wsubobject-linkage). A
#   "redefinition of 'pm::{anonymous}::...'" in a unity_N_cxx.cxx names such a pair: list one of
#   the two files (or give the helper a name of its own). Which files share a batch changes as
#   files come and go, so a pair is listed even where it does not share a batch today.
#   A test file keeps its file-local names in a namespace named after the file (`namespace
#   local_<folder>_<file> { namespace {`), so none clashes with another file's and tests are
#   batched like the rest.
function(pm_unity target)
  if(PM_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PM_UNITY_BATCH_SIZE})
  endif()
endfunction()

function(pm_unity_separate target)
  set(files "")
  foreach(file IN LISTS ARGN)
    list(APPEND files ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  set_source_files_properties(${files} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# The module libraries a library may include from: itself and what it depends on, directly or not.
function(pm_reachable name out)
  set(seen ${name})
  set(queue ${name})
  while(queue)
    list(POP_FRONT queue current)
    get_property(deps GLOBAL PROPERTY PM_DEPS_${current})
    foreach(dep IN LISTS deps)
      get_property(known GLOBAL PROPERTY PM_FOLDER_${dep} SET)
      if(known AND NOT dep IN_LIST seen)
        list(APPEND seen ${dep})
        list(APPEND queue ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Writes the layering of the module libraries (folder and the folders it may include) for the
# include check, and fails when a data or engine library reaches the screen model.
function(pm_write_layers file)
  get_property(libs GLOBAL PROPERTY PM_LIBRARIES)
  set(text "")
  foreach(lib IN LISTS libs)
    pm_reachable(${lib} reach)
    get_property(no_screens GLOBAL PROPERTY PM_NO_SCREENS_${lib})
    if(no_screens AND platform_ui IN_LIST reach)
      message(FATAL_ERROR "${lib} is a data or engine library but reaches the screen model (platform_ui)")
    endif()
    set(folders "")
    foreach(r IN LISTS reach)
      get_property(f GLOBAL PROPERTY PM_FOLDER_${r})
      list(APPEND folders ${f})
    endforeach()
    get_property(folder GLOBAL PROPERTY PM_FOLDER_${lib})
    list(JOIN folders "," joined)
    # the module's subsystems, below the module library that composes them, are marked so that the
    # check refuses a dependency of one on another
    set(kind "")
    if(NOT folder MATCHES "^platform/" AND NOT folder STREQUAL "module")
      set(kind ";subsystem")
    endif()
    string(APPEND text "${lib};${folder};${joined}${kind}\n")
    list(APPEND every ${folder})
  endforeach()
  # The hosts stand above every library.
  list(JOIN every "," all)
  foreach(host app/cli app/desktop)
    if(EXISTS ${PROJECT_SOURCE_DIR}/src/${host})
      string(APPEND text "host;${host};${host},${all}\n")
    endif()
  endforeach()
  # A test folder reaches what its test binary links; the shared test helpers what their libraries
  # link; the benchmarks stand beside the hosts. Their folders are spelled from the project root.
  get_property(test_folders GLOBAL PROPERTY PM_TEST_FOLDERS)
  foreach(entry IN LISTS test_folders)
    string(REPLACE "=" ";" entry "${entry}")
    list(GET entry 0 folder)
    list(GET entry 1 binary)
    pm_linked_folders(${binary} reach)
    # the tests of a host drive that host's own files
    if(folder MATCHES "^tests/(app/[a-z]+)$")
      string(APPEND reach ",${CMAKE_MATCH_1}")
    endif()
    string(APPEND text "${binary};${folder};${reach}\n")
  endforeach()
  if(TARGET pm_testscreens AND TARGET pm_testhttps)
    pm_linked_folders(pm_testscreens screens)
    pm_linked_folders(pm_testhttps https)
    string(APPEND text "test_support;tests/support;${screens},${https}\n")
  endif()
  string(APPEND text "bench;bench;${all},app/cli\n")
  file(WRITE ${file} "${text}")
endfunction()

# pm_test_binary(<name> [NO_SCREENS] [SHARDS <n>] [TIMEOUT <seconds>] [COST <seconds>])
#   Declares a GoogleTest binary that folders of tests/ fill with pm_test. CTest runs it as <n>
#   processes (1 when not declared), each a shard of its cases (GTEST_TOTAL_SHARDS and
#   GTEST_SHARD_INDEX): one engine start-up per process instead of one per case. A failing case is
#   named in the shard's output. NO_SCREENS: configuring fails when the binary links the screen model.
#   COST: about how long a shard runs; a parallel run with no timings of its own yet (a fresh
#   clone) starts the longest shards first, so that no long one is left running alone at the end.
function(pm_test_binary name)
  cmake_parse_arguments(ARG "NO_SCREENS" "SHARDS;TIMEOUT;COST" "" ${ARGN})
  set_property(GLOBAL PROPERTY PM_TEST_SHARDS_${name} ${ARG_SHARDS})
  set_property(GLOBAL PROPERTY PM_TEST_COST_${name} ${ARG_COST})
  set_property(GLOBAL PROPERTY PM_TEST_TIMEOUT_${name} ${ARG_TIMEOUT})
  set_property(GLOBAL PROPERTY PM_TEST_NO_SCREENS_${name} ${ARG_NO_SCREENS})
endfunction()

# pm_test(<binary> [DEPS <libs...>])
#   Adds the .cpp files of the calling folder and its subfolders (except a subfolder with a
#   CMakeLists.txt of its own) to the test binary; the first folder that names it creates it.
function(pm_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  pm_folder_sources(srcs)
  if(NOT srcs)
    return()
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY PM_TEST_FOLDERS "${folder}=${name}")
  if(TARGET ${name})
    target_sources(${name} PRIVATE ${srcs})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    return()
  endif()
  add_executable(${name} ${srcs})
  pm_unity(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} pm_testlock GTest::gmock GTest::gtest_main)
  # Test code is not optimised: it is a small part of a test's time, and its batches, the largest
  # of the build, compile in about a fifth less processor time (the tests run as fast). The
  # libraries it tests keep the build's optimisation.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-O0>)
  set_property(GLOBAL APPEND PROPERTY PM_TEST_BINARIES ${name})

  get_property(shards GLOBAL PROPERTY PM_TEST_SHARDS_${name})
  get_property(timeout GLOBAL PROPERTY PM_TEST_TIMEOUT_${name})
  get_property(cost GLOBAL PROPERTY PM_TEST_COST_${name})
  if(NOT cost)
    set(cost 0)
  endif()
  if(NOT shards)
    set(shards 1)
  endif()
  if(NOT timeout)
    # a hang guard, not a speed goal: a process stuck on a lock or a never-closed screen fails
    # instead of holding up the whole run. A shard of the larger binaries runs for minutes on a
    # loaded 2-core machine, so the guard leaves it room to grow.
    set(timeout 1200)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    if(shards EQUAL 1)
      set(test ${name})
    else()
      math(EXPR number "${index} + 1")
      set(test ${name}.${number}of${shards})
    endif()
    add_test(NAME ${test} COMMAND ${name} WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout} COST ${cost}
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};PM_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      ENVIRONMENT_MODIFICATION "PM_BINARY_DIR=set:${PROJECT_BINARY_DIR}")
  endforeach()
endfunction()

# Every target a target links, directly or not.
function(pm_linked target out)
  set(seen "")
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(NOT TARGET ${current} OR current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link AND NOT link MATCHES "-NOTFOUND$")
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The folders of the module libraries a target links, directly or not, joined by commas.
function(pm_linked_folders target out)
  pm_linked(${target} linked)
  set(folders "")
  foreach(lib IN LISTS linked)
    get_property(f GLOBAL PROPERTY PM_FOLDER_${lib})
    if(f)
      list(APPEND folders ${f})
    endif()
  endforeach()
  list(JOIN folders "," joined)
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# Fails when a test binary declared NO_SCREENS links the screen model.
function(pm_check_test_binaries)
  get_property(binaries GLOBAL PROPERTY PM_TEST_BINARIES)
  foreach(binary IN LISTS binaries)
    get_property(no_screens GLOBAL PROPERTY PM_TEST_NO_SCREENS_${binary})
    if(no_screens)
      pm_linked(${binary} linked)
      if(platform_ui IN_LIST linked)
        message(FATAL_ERROR "${binary} tests data and engines but links the screen model (platform_ui)")
      endif()
    endif()
  endforeach()
endfunction()

# The test binaries' precompiled headers, once every folder has added its files and libraries.
function(pm_precompile_test_binaries)
  get_property(binaries GLOBAL PROPERTY PM_TEST_BINARIES)
  foreach(binary IN LISTS binaries)
    pm_linked(${binary} linked)
    pm_precompile(${binary} "${linked}" <filesystem> <gtest/gtest.h> <gmock/gmock.h>)
  endforeach()
endfunction()

# A precompiled header is parsed as a system header, so the compiler's warnings no longer reach the
# layers' headers it holds: one file that includes them all, not precompiled, keeps them warned about.
function(pm_check_layer_headers)
  set(text "")
  set(libs "")
  foreach(lib IN LISTS PM_LAYER_HEADER_LIBS)
    foreach(header IN LISTS PM_LAYER_HEADERS_${lib})
      string(APPEND text "#include \"${header}\"\n")
    endforeach()
    list(APPEND libs ${lib})
  endforeach()
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layer_headers.cpp CONTENT "${text}")
  add_library(pm_layer_headers OBJECT ${PROJECT_BINARY_DIR}/layer_headers.cpp)
  target_link_libraries(pm_layer_headers PRIVATE ${libs})
endfunction()
