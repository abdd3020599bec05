# The tile sheets' cell check reads the SVG's elements one by one.
find_package(pugixml REQUIRED)
target_link_libraries(hm_bake_core PUBLIC pugixml::pugixml)
