# pm_library(<name> [DEPS <libs...>] [NO_SCREENS])
#   A static library of every .cpp of the calling folder and its subfolders, except a subfolder
#   with a CMakeLists.txt of its own (a library of its own); headers are included as
#   "<folder relative to src>/<file>.h". NO_SCREENS marks a data or engine library: configuring
#   fails when it reaches the screen model through its dependencies.
function(pm_library name)
  cmake_parse_arguments(ARG "NO_SCREENS" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB_RECURSE own_lists ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list IN LISTS own_lists)
    get_filename_component(subdir ${list} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${subdir}/")
  endforeach()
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
    string(APPEND text "${lib};${folder};${joined}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# pm_test(<name> [DEPS <libs...>])
#   A GoogleTest binary of every .cpp of the calling folder; each test case is a CTest test.
function(pm_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} TEST_PREFIX "${name}."
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    PROPERTIES ENVIRONMENT "PM_SOURCE_DIR=${PROJECT_SOURCE_DIR}" ENVIRONMENT_MODIFICATION "PM_BINARY_DIR=set:${PROJECT_BINARY_DIR}"
    # a hang guard, not a speed goal: a test stuck on a lock or a never-closed screen fails
    # instead of holding up the whole run
    TIMEOUT 180
    DISCOVERY_TIMEOUT 60)
endfunction()
