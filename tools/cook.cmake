# Asset cooking: every source under assets/ becomes a file of the cooked tree in
# ${CMAKE_BINARY_DIR}/assets, rebuilt only when its source changes.
#   *.svg                 -> PNG at the SVG's own size (rsvg-convert)
#   narration/lines.json  -> Narrations/<code>/<clip>.ogg, spoken by espeak-ng
#   music/<name>.tune     -> Music/<name>.ogg, a seamless loop (railbury_tune, fluidsynth)
#   other/<name>.tune     -> other/<name>.ogg, a one-shot sound (railbury_tune, fluidsynth);
#                            sounds/<name>.tune -> Sounds/<name>.ogg
#   sounds/<name>.sox     -> Sounds/<name>.ogg, from a sox recipe
#   <path>/<name>.cut     -> <path>/<name>/: jigsaw pieces' masks, outlines and indexes (railbury_jigsaw_cut)
#   *.md                  -> skipped; anything else is copied (music/ and sounds/ into Music/, Sounds/)

set(RAILBURY_COOK_DIR ${CMAKE_CURRENT_LIST_DIR})  # the cooking scripts, beside this file

# Every cooking tool, with the Debian package that brings it.
foreach(tool IN ITEMS "rsvg-convert:librsvg2-bin" "espeak-ng:espeak-ng" "sox:sox" "soxi:sox"
                      "oggenc:vorbis-tools" "fluidsynth:fluidsynth")
  string(REPLACE ":" ";" pair ${tool})
  list(GET pair 0 program)
  list(GET pair 1 package)
  string(MAKE_C_IDENTIFIER "RAILBURY_TOOL_${program}" var)
  find_program(${var} ${program})
  if(NOT ${var})
    message(FATAL_ERROR "${program} is missing (Debian package ${package}); run tools/setup.sh")
  endif()
endforeach()
find_file(RAILBURY_SOUNDFONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 /usr/share/soundfonts)
if(NOT RAILBURY_SOUNDFONT)
  message(FATAL_ERROR "The General MIDI soundfont TimGM6mb.sf2 is missing (Debian package "
                      "timgm6mb-soundfont); run tools/setup.sh")
endif()

# The note-list format of the music, and the host tool that writes a tune's MIDI file.
add_library(railbury_tune_format STATIC ${RAILBURY_COOK_DIR}/cook/tune.cpp)
target_include_directories(railbury_tune_format PUBLIC ${RAILBURY_COOK_DIR}/..)
add_executable(railbury_tune ${RAILBURY_COOK_DIR}/cook/tune_main.cpp)
target_link_libraries(railbury_tune PRIVATE railbury_tune_format)

# Loudness and pitch of a WAV: the narration cook sets its level by it, tests listen with it.
add_library(railbury_listening STATIC ${RAILBURY_COOK_DIR}/cook/listening.cpp)
target_include_directories(railbury_listening PUBLIC ${RAILBURY_COOK_DIR}/..)
# Optimised in every build: tests in Debug and sanitizer builds listen to hundreds of clips.
target_compile_options(railbury_listening PRIVATE -O2)
add_executable(railbury_listen ${RAILBURY_COOK_DIR}/cook/listen_main.cpp)
target_link_libraries(railbury_listen PRIVATE railbury_listening)

# Jigsaw cuts: the grid format, and the host tool that draws a cut's pieces.
add_library(railbury_jigsaw_cut_format STATIC ${RAILBURY_COOK_DIR}/cook/jigsaw_cut.cpp)
target_include_directories(railbury_jigsaw_cut_format PUBLIC ${RAILBURY_COOK_DIR}/..)
add_executable(railbury_jigsaw_cut ${RAILBURY_COOK_DIR}/cook/jigsaw_cut_main.cpp)
target_link_libraries(railbury_jigsaw_cut PRIVATE railbury_jigsaw_cut_format)

# The narration's speakers; each has its own voice in every language (narration/voices.json).
set(RAILBURY_NARRATION_SPEAKERS narrator Varrow Pimsy Gandle)
# Integrated loudness (LUFS) each kind of cooked sound is set to: speech on top, music under it.
set(RAILBURY_NARRATION_LUFS -16)
set(RAILBURY_EFFECT_LUFS -18)
set(RAILBURY_MUSIC_LUFS -24)

# Narration cooking. CMake reads the table (and re-reads it whenever it changes), checks it, and
# writes each text to its own small file, rewritten only when that text changed; each clip of
# each language is then one build step that depends on its own text file and on a small file of
# its voice (the speaker's entry of voices.json). Editing one line or one speaker's voice thus
# re-speaks only those clips, and a new clip appears after the automatic re-configure.
#
# Beside the table, pronounce.json may give per language the spellings the voice must read in
# place of a word (names the voice would say wrongly); the shown texts are not changed.
function(railbury_cook_narration table out_dir text_dir outputs_var)
  get_filename_component(table_dir ${table} DIRECTORY)
  set(pronounce_file ${table_dir}/pronounce.json)
  set(pronounce "{}")
  if(EXISTS ${pronounce_file})
    railbury_read_json_object(${pronounce_file} "Narration spellings" pronounce)
  endif()
  railbury_read_json_object(${table_dir}/voices.json "Narration voices" voices)
  railbury_read_json_object(${table} "Narration table" json)

  # The languages are the voice table's; each must give every speaker a voice, speed and pitch.
  set(codes)
  set(errors)
  string(JSON vcount LENGTH "${voices}")
  math(EXPR vlast "${vcount} - 1")
  foreach(i RANGE ${vlast})
    string(JSON code MEMBER "${voices}" ${i})
    if(code STREQUAL "note")
      continue()
    endif()
    list(APPEND codes ${code})
    foreach(speaker IN LISTS RAILBURY_NARRATION_SPEAKERS)
      foreach(field voice speed pitch)
        string(JSON value ERROR_VARIABLE missing GET "${voices}" ${code} ${speaker} ${field})
        if(missing OR value STREQUAL "")
          list(APPEND errors "voices.json: language '${code}' gives speaker '${speaker}' no ${field}")
        endif()
        set(${field}_${code}_${speaker} "${value}")
      endforeach()
    endforeach()
  endforeach()
  string(REPLACE ";" " " known "${codes}")
  string(REPLACE ";" " " speakers "${RAILBURY_NARRATION_SPEAKERS}")

  set(clips)
  set(cooked)
  string(JSON count LENGTH "${json}")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON clip MEMBER "${json}" ${i})
      string(JSON entry GET "${json}" ${clip})
      string(JSON entry_type TYPE "${json}" ${clip})
      if(NOT clip MATCHES "^[A-Za-z0-9_-]+$")
        list(APPEND errors "clip name '${clip}' is not a plain file name (letters, digits, _ and -)")
        continue()
      endif()
      if(NOT entry_type STREQUAL "OBJECT")
        list(APPEND errors "clip '${clip}' is not an object of texts by language")
        continue()
      endif()
      list(APPEND clips ${clip})
      string(JSON speaker ERROR_VARIABLE no_speaker GET "${entry}" speaker)
      if(no_speaker)
        list(APPEND errors "clip '${clip}' has no speaker: add \"speaker\" after its note (one of: ${speakers})")
        continue()
      elseif(NOT speaker IN_LIST RAILBURY_NARRATION_SPEAKERS)
        list(APPEND errors "clip '${clip}' has unknown speaker '${speaker}' (known: ${speakers})")
        continue()
      endif()
      # Keys the clip has that are neither a language nor its note.
      string(JSON keys LENGTH "${entry}")
      if(keys GREATER 0)
        math(EXPR klast "${keys} - 1")
        foreach(k RANGE ${klast})
          string(JSON key MEMBER "${entry}" ${k})
          if(NOT key MATCHES "^(note|speaker)$" AND NOT key IN_LIST codes)
            list(APPEND errors "clip '${clip}' has unknown language key '${key}' (known: ${known}, note, speaker)")
          endif()
        endforeach()
      endif()
      foreach(code IN LISTS codes)
        string(JSON text ERROR_VARIABLE missing GET "${entry}" ${code})
        if(missing)
          list(APPEND errors "clip '${clip}' has no text for language '${code}'")
          continue()
        endif()
        string(JSON text_type TYPE "${entry}" ${code})
        string(STRIP "${text}" stripped)
        if(NOT text_type STREQUAL "STRING")
          list(APPEND errors "clip '${clip}': the text for language '${code}' is not a string")
        elseif(stripped STREQUAL "")
          list(APPEND errors "clip '${clip}' has an empty text for language '${code}'")
        else()
          railbury_spoken_spelling("${pronounce}" ${code} stripped)
          set(txt ${text_dir}/${code}/${clip}.txt)
          set(voice_txt ${text_dir}/${code}/${clip}.voice)
          railbury_write_if_changed(${txt} "${stripped}")
          railbury_write_if_changed(${voice_txt}
            "${voice_${code}_${speaker}} ${speed_${code}_${speaker}} ${pitch_${code}_${speaker}}")
          set(out ${out_dir}/${code}/${clip}.ogg)
          add_custom_command(OUTPUT ${out}
            COMMAND ${RAILBURY_COOK_DIR}/cook_narration.sh ${voice_${code}_${speaker}} ${speed_${code}_${speaker}}
                    ${pitch_${code}_${speaker}} ${txt} ${out} "${clip} (${code}, ${speaker})"
                    $<TARGET_FILE:railbury_listen> ${RAILBURY_NARRATION_LUFS}
            DEPENDS ${txt} ${voice_txt} railbury_listen ${RAILBURY_COOK_DIR}/cook_narration.sh
            COMMENT "Speaking ${code}/${clip}" VERBATIM)
          list(APPEND cooked ${out})
        endif()
      endforeach()
    endforeach()
  endif()
  if(errors)
    list(JOIN errors "\n  " message)
    message(FATAL_ERROR "Narration table ${table}:\n  ${message}")
  endif()

  # A clip taken out of the table takes its cooked files with it.
  file(GLOB_RECURSE old_texts RELATIVE ${text_dir} ${text_dir}/*.txt)
  foreach(rel IN LISTS old_texts)
    get_filename_component(clip ${rel} NAME_WE)
    if(NOT clip IN_LIST clips)
      string(REGEX REPLACE "\\.txt$" "" stem ${rel})
      file(REMOVE ${text_dir}/${rel} ${text_dir}/${stem}.voice ${out_dir}/${stem}.ogg)
    endif()
  endforeach()
  set(${outputs_var} ${cooked} PARENT_SCOPE)
endfunction()

# Reads a JSON object the configure step depends on; a file that is no object stops the build.
function(railbury_read_json_object file what var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(READ ${file} text)
  string(JSON type ERROR_VARIABLE err TYPE "${text}")
  if(err OR NOT type STREQUAL "OBJECT")
    message(FATAL_ERROR "${what} ${file} is not a JSON object: ${err}")
  endif()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# Writes content to file unless it holds that already, so what depends on it is not rebuilt.
function(railbury_write_if_changed file content)
  set(old "")
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${file} "${content}")
  endif()
endfunction()

# Replaces in text_var each word the spellings give for code.
function(railbury_spoken_spelling pronounce code text_var)
  string(JSON words ERROR_VARIABLE none GET "${pronounce}" ${code})
  if(none)
    return()
  endif()
  set(text "${${text_var}}")
  string(JSON n LENGTH "${words}")
  if(n GREATER 0)
    math(EXPR nlast "${n} - 1")
    foreach(w RANGE ${nlast})
      string(JSON word MEMBER "${words}" ${w})
      string(JSON said GET "${words}" ${word})
      string(REPLACE "${word}" "${said}" text "${text}")
    endforeach()
  endif()
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# Cooks every file under src_dir into out_dir (see the top of this file) as target.
function(railbury_cook_tree target src_dir out_dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${src_dir} ${src_dir}/*)
  set(cooked)
  foreach(rel IN LISTS sources)
    set(src ${src_dir}/${rel})
    get_filename_component(ext ${rel} LAST_EXT)
    if(ext STREQUAL ".md")
      continue()
    elseif(rel MATCHES "^narration/(pronounce|voices)\\.json$")
      continue()  # read with the table
    elseif(rel STREQUAL "narration/lines.json")
      railbury_cook_narration(${src} ${out_dir}/Narrations ${CMAKE_CURRENT_BINARY_DIR}/cook/${target}/narration spoken)
      list(APPEND cooked ${spoken})
      continue()
    elseif(rel MATCHES "^music/([^/]+)\\.tune$")
      set(out ${out_dir}/Music/${CMAKE_MATCH_1}.ogg)
      add_custom_command(OUTPUT ${out}
        COMMAND ${RAILBURY_COOK_DIR}/cook_music.sh $<TARGET_FILE:railbury_tune> ${src} ${out} ${RAILBURY_SOUNDFONT}
                $<TARGET_FILE:railbury_listen> ${RAILBURY_MUSIC_LUFS} ${RAILBURY_EFFECT_LUFS}
        DEPENDS ${src} railbury_tune railbury_listen ${RAILBURY_COOK_DIR}/cook_music.sh
        COMMENT "Playing ${rel}" VERBATIM)
    elseif(rel MATCHES "^(.+)\\.tune$")
      # A tune outside music/ is a one-shot sound (a key's note, a jingle), not a loop; one in
      # sounds/ is shared, with the effects in Sounds/.
      set(out ${out_dir}/${CMAKE_MATCH_1}.ogg)
      if(rel MATCHES "^sounds/([^/]+)\\.tune$")
        set(out ${out_dir}/Sounds/${CMAKE_MATCH_1}.ogg)
      endif()
      add_custom_command(OUTPUT ${out}
        COMMAND ${RAILBURY_COOK_DIR}/cook_music.sh $<TARGET_FILE:railbury_tune> ${src} ${out} ${RAILBURY_SOUNDFONT}
                $<TARGET_FILE:railbury_listen> ${RAILBURY_MUSIC_LUFS} ${RAILBURY_EFFECT_LUFS} once
        DEPENDS ${src} railbury_tune railbury_listen ${RAILBURY_COOK_DIR}/cook_music.sh
        COMMENT "Playing ${rel} once" VERBATIM)
    elseif(rel MATCHES "^sounds/([^/]+)\\.sox$")
      set(out ${out_dir}/Sounds/${CMAKE_MATCH_1}.ogg)
      add_custom_command(OUTPUT ${out}
        COMMAND ${RAILBURY_COOK_DIR}/cook_sound.sh ${src} ${out} $<TARGET_FILE:railbury_listen> ${RAILBURY_EFFECT_LUFS}
        DEPENDS ${src} railbury_listen ${RAILBURY_COOK_DIR}/cook_sound.sh
        COMMENT "Mixing ${rel}" VERBATIM)
    elseif(ext STREQUAL ".cut")
      string(REGEX REPLACE "\\.cut$" "" out_rel ${rel})
      set(out ${out_dir}/${out_rel}/sizes.json)
      add_custom_command(OUTPUT ${out}
        COMMAND ${RAILBURY_COOK_DIR}/cook_jigsaw.sh $<TARGET_FILE:railbury_jigsaw_cut> ${src} ${out_dir}/${out_rel}
        DEPENDS ${src} railbury_jigsaw_cut ${RAILBURY_COOK_DIR}/cook_jigsaw.sh
        COMMENT "Cutting ${rel}" VERBATIM)
    elseif(ext STREQUAL ".svg")
      string(REGEX REPLACE "\\.svg$" ".png" out_rel ${rel})
      set(out ${out_dir}/${out_rel})
      add_custom_command(OUTPUT ${out}
        COMMAND ${RAILBURY_COOK_DIR}/cook_svg.sh ${src} ${out}
        DEPENDS ${src} ${RAILBURY_COOK_DIR}/cook_svg.sh
        COMMENT "Cooking ${rel}" VERBATIM)
    else()
      string(REGEX REPLACE "^music/" "Music/" out_rel ${rel})
      string(REGEX REPLACE "^sounds/" "Sounds/" out_rel ${out_rel})
      set(out ${out_dir}/${out_rel})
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
