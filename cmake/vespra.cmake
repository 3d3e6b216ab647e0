# vespra_area_library(<target> <folder> [DEPS targets...])
# One static library per source folder; every .cpp below the folder (outside qt/
# subfolders) belongs to it, so
# adding a file needs no edit here. A folder without sources yet is an interface library.
function(vespra_area_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  # Qt backends live in qt/ subfolders and build into vespra_pm_qt (src/CMakeLists.txt).
  list(FILTER sources EXCLUDE REGEX "/qt/")
  # The vector module's cairo code lives in pm/gpi/cairo/ and builds into vespra-vector.so.
  list(FILTER sources EXCLUDE REGEX "/cairo/")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
