# The zh_TW stage converts texts with OpenCC.
pkg_check_modules(HM_BAKE_OPENCC REQUIRED IMPORTED_TARGET opencc)
target_link_libraries(hm_bake_core PUBLIC PkgConfig::HM_BAKE_OPENCC)
