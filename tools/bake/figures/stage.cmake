# Figures are posed in the bake to paint their portraits, with the engine's own skeleton
# arithmetic: those files are pure (no SDL), so the tool builds them into a small library of
# its own rather than linking the whole engine.
set(HM_SKELETON_DIR ${PROJECT_SOURCE_DIR}/src/engine/skeleton)
add_library(hm_bake_pose STATIC
  ${HM_SKELETON_DIR}/Skeleton.cpp ${HM_SKELETON_DIR}/SkeletonData.cpp
  ${HM_SKELETON_DIR}/Clip.cpp ${HM_SKELETON_DIR}/Curve.cpp
  ${HM_SKELETON_DIR}/SkeletonLoader.cpp ${PROJECT_SOURCE_DIR}/src/engine/Geometry.cpp)
target_include_directories(hm_bake_pose PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(hm_bake_pose PUBLIC hm_base)
target_link_libraries(hm_bake_core PUBLIC hm_bake_pose)
