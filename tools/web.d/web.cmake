# The browser build (emcmake, from tools/web): SDL2 and its satellites, pugixml and
# nlohmann-json come from the sysroot tools/web built from Debian's sources; the cooked
# assets from a native build's tree.
set(RAILBURY_WEB_PREFIX "" CACHE PATH "The sysroot tools/web built the libraries into")
set(RAILBURY_WEB_ASSETS "" CACHE PATH "A native build's cooked assets, packaged into the page")
if(NOT EXISTS "${RAILBURY_WEB_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${RAILBURY_WEB_ASSETS}")
  message(FATAL_ERROR "The web build needs RAILBURY_WEB_PREFIX and RAILBURY_WEB_ASSETS; run tools/web")
endif()

include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include)  # <coroutine>
# C++ exceptions are on: the game relies on them (JSON parsing).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(railbury_web_lib name)  # name libraries...
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM ARGN PREPEND "${RAILBURY_WEB_PREFIX}/lib/")
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}"
    INTERFACE_INCLUDE_DIRECTORIES "${RAILBURY_WEB_PREFIX}/include/SDL2;${RAILBURY_WEB_PREFIX}/include")
endfunction()
railbury_web_lib(SDL2::SDL2 libSDL2.a)
railbury_web_lib(SDL2_image::SDL2_image libSDL2_image.a libpng16.a libjpeg.a libz.a)
railbury_web_lib(SDL2_mixer::SDL2_mixer libSDL2_mixer.a libvorbis.a libogg.a)
railbury_web_lib(SDL2_ttf::SDL2_ttf libSDL2_ttf.a libfreetype.a libz.a)
railbury_web_lib(pugixml::pugixml libpugixml.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${RAILBURY_WEB_PREFIX}/include")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # the page runs on one thread

# The page: index.html with railbury.js, its wasm and the assets' package (railbury.data).
# The page is our own file: Debian's emcc fails minifying a generated one.
function(railbury_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  configure_file(${CMAKE_SOURCE_DIR}/tools/web.d/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
  target_link_options(${target} PRIVATE
    "--preload-file=${RAILBURY_WEB_ASSETS}@/assets"
    # The text's font, where the desktop finds it (fonts-sil-andika)
    "--preload-file=/usr/share/fonts/truetype/andika/Andika-Regular.ttf@/usr/share/fonts/truetype/andika/Andika-Regular.ttf"
    "--preload-file=/usr/share/fonts/truetype/andika/Andika-Bold.ttf@/usr/share/fonts/truetype/andika/Andika-Bold.ttf"
    "--pre-js=${CMAKE_SOURCE_DIR}/tools/web.d/storage.js"
    "--js-library=${CMAKE_SOURCE_DIR}/tools/web.d/library.js"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[railbury_web_needs]
    -lidbfs.js -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sEXPORTED_RUNTIME_METHODS=[FS,callMain] -sMODULARIZE=0)
endfunction()
