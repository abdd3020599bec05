# The sound stage writes OGG and MP3 through FFmpeg's encoders.
pkg_check_modules(HM_BAKE_SOUND REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil)
target_link_libraries(hm_bake_core PUBLIC PkgConfig::HM_BAKE_SOUND)
