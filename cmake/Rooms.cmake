# A room is one library under src/ (or realm/) that may include only the rooms named beside it.
# tools/check_rooms.py reads the same DEPENDS lists from the CMakeLists files, so the rule
# stated here is the rule enforced.
function(hm_room name)
  cmake_parse_arguments(ROOM "" "" "DEPENDS;SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(hm_${name} STATIC ${ROOM_SOURCES})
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
