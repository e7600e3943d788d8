# Asset cooking: every source under assets/ becomes a file of the cooked tree in
# ${CMAKE_BINARY_DIR}/assets, rebuilt only when its source changes.
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing (Debian package librsvg2-bin); run tools/setup.sh")
endif()

# Cooks every file under src_dir into out_dir (SVG to PNG, the rest copied) as target.
function(railbury_cook_tree target src_dir out_dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${src_dir} ${src_dir}/*)
  set(cooked)
  foreach(rel IN LISTS sources)
    set(src ${src_dir}/${rel})
    get_filename_component(ext ${rel} LAST_EXT)
    if(ext STREQUAL ".svg")
      string(REGEX REPLACE "\\.svg$" ".png" out_rel ${rel})
      set(out ${out_dir}/${out_rel})
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_SOURCE_DIR}/tools/cook_svg.sh ${src} ${out}
        DEPENDS ${src} ${CMAKE_SOURCE_DIR}/tools/cook_svg.sh
        COMMENT "Cooking ${rel}" VERBATIM)
    elseif(ext STREQUAL ".md")
      continue()
    else()
      set(out ${out_dir}/${rel})
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
        DEPENDS ${src} COMMENT "Copying ${rel}" VERBATIM)
    endif()
    list(APPEND cooked ${out})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${cooked})
endfunction()

railbury_cook_tree(cooked_assets ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets)
# Pictures and figures that only tests use (fixtures, the engine's showcase scene).
railbury_cook_tree(cooked_test_assets ${CMAKE_SOURCE_DIR}/tests/data ${CMAKE_BINARY_DIR}/test-assets)
