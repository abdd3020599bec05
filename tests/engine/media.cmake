# The engine's media tests make their own small movies and sounds with the bake stages that
# make the game's, so they link those stages' writers.
if(NOT TARGET engine_tests)
  return()
endif()
pkg_check_modules(HM_MEDIA_BAKE REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil
                  libswscale libswresample)
file(GLOB HM_MEDIA_BAKE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/bake/movie/*.cpp
     ${PROJECT_SOURCE_DIR}/tools/bake/sound/*.cpp)
# The writers only: the stages themselves register with the bake tool.
list(FILTER HM_MEDIA_BAKE_SOURCES EXCLUDE REGEX "(Stage|FilmRenderer)\\.cpp$")
add_library(hm_media_bake_for_tests STATIC ${HM_MEDIA_BAKE_SOURCES})
target_include_directories(hm_media_bake_for_tests PUBLIC ${PROJECT_SOURCE_DIR}
                                                          ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(hm_media_bake_for_tests PUBLIC hm_base PkgConfig::HM_MEDIA_BAKE)
target_link_libraries(engine_tests PRIVATE hm_media_bake_for_tests)
