# Asset cooking: every source under assets/ becomes a file of the cooked tree in
# ${CMAKE_BINARY_DIR}/assets, rebuilt only when its source changes.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing (Debian package librsvg2-bin); run tools/setup.sh")
endif()

set(COOKED_DIR ${CMAKE_BINARY_DIR}/assets)
file(GLOB_RECURSE ASSET_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/assets
     ${CMAKE_SOURCE_DIR}/assets/*)
set(COOKED_FILES)
foreach(rel IN LISTS ASSET_SOURCES)
  set(src ${CMAKE_SOURCE_DIR}/assets/${rel})
  get_filename_component(ext ${rel} LAST_EXT)
  if(ext STREQUAL ".svg")
    string(REGEX REPLACE "\\.svg$" ".png" out_rel ${rel})
    set(out ${COOKED_DIR}/${out_rel})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_SOURCE_DIR}/tools/cook_svg.sh ${src} ${out}
      DEPENDS ${src} ${CMAKE_SOURCE_DIR}/tools/cook_svg.sh
      COMMENT "Cooking ${rel}" VERBATIM)
  elseif(ext STREQUAL ".md")
    continue()
  else()
    set(out ${COOKED_DIR}/${rel})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
      DEPENDS ${src} COMMENT "Copying ${rel}" VERBATIM)
  endif()
  list(APPEND COOKED_FILES ${out})
endforeach()
add_custom_target(cooked_assets ALL DEPENDS ${COOKED_FILES})
