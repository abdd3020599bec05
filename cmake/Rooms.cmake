# A room is one library under src/ (or realm/) that may include only the rooms named beside it.
# tools/check_rooms.py reads the same DEPENDS lists from the CMakeLists files, so the rule
# stated here is the rule enforced.
function(hm_room name)
  cmake_parse_arguments(ROOM "" "" "DEPENDS;SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  if(HM_SHARED_ROOMS)
    add_library(hm_${name} SHARED ${ROOM_SOURCES})
  else()
    add_library(hm_${name} STATIC ${ROOM_SOURCES})
  endif()
  target_include_directories(hm_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  foreach(dep IN LISTS ROOM_DEPENDS)
    target_link_libraries(hm_${name} PUBLIC hm_${dep})
  endforeach()
  if(ROOM_LIBS)
    target_link_libraries(hm_${name} PUBLIC ${ROOM_LIBS})
  endif()
  if(ROOM_PRIVATE_LIBS)
    target_link_libraries(hm_${name} PRIVATE ${ROOM_PRIVATE_LIBS})
  endif()
endfunction()

# Adds each named subfolder that has a CMakeLists.txt. The folder itself is a configure
# dependency, so a room or tool that appears later is picked up by the next build.
function(hm_add_present_subdirectories)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(sub IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/CMakeLists.txt)
      add_subdirectory(${sub})
    endif()
  endforeach()
endfunction()
