# The movie stage encodes with FFmpeg's libraries.
pkg_check_modules(HM_BAKE_FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil
                  libswscale libswresample)
target_link_libraries(hm_bake_core PUBLIC PkgConfig::HM_BAKE_FFMPEG)
