# The lesson data builder's tests, and the data files the reader's tests read.
#
# tests/fixtures/lessons/level.txt.in is a small, valid level; @L@ stands for the level
# letter (B, I, A), so the three levels of a fixture data file differ in every title and
# text. Each builder case below makes the three sources from it, changes the Beginner one
# by replacing the text FIND with REPLACE (repeated REPEAT times, then SUFFIX; "\n" is
# a line break, "\t" a tab, "\s" a space), runs the builder and checks the outcome: with EXPECT, exit status 1, a
# message matching EXPECT and no data file; without, success and a data file.
#
# The same file is the runner: cmake -DTOOL= -DTEMPLATE= -DWORK= -DFIND= ... -P lessons.cmake

function(zem_fixture_levels template dir)
  file(READ ${template} text)
  foreach(L B I A)
    string(CONFIGURE "${text}" level @ONLY)
    file(WRITE ${dir}/level${L}.txt "${level}")
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE ${WORK})
  zem_fixture_levels(${TEMPLATE} ${WORK})
  if(DEFINED FIND)
    if(NOT DEFINED REPEAT)
      set(REPEAT 1)
    endif()
    string(REPEAT "${REPLACE}" ${REPEAT} replacement)
    string(APPEND replacement "${SUFFIX}")
    foreach(var FIND replacement)
      string(REPLACE "\\n" "\n" ${var} "${${var}}")
      string(REPLACE "\\t" "\t" ${var} "${${var}}")
      string(REPLACE "\\s" " " ${var} "${${var}}")
    endforeach()
    file(READ ${WORK}/levelB.txt beginner)
    string(FIND "${beginner}" "${FIND}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the fixture has no \"${FIND}\"")
    endif()
    string(REPLACE "${FIND}" "${replacement}" beginner "${beginner}")
    file(WRITE ${WORK}/levelB.txt "${beginner}")
  endif()
  execute_process(COMMAND ${TOOL} ${WORK}/zembrapp.dat levelB.txt levelI.txt levelA.txt
                  WORKING_DIRECTORY ${WORK}
                  ERROR_VARIABLE messages RESULT_VARIABLE status)
  if(DEFINED EXPECT)
    if(NOT status EQUAL 1 OR NOT messages MATCHES "${EXPECT}")
      message(FATAL_ERROR "expected exit status 1 and \"${EXPECT}\"\n"
                          "got exit status ${status}:\n${messages}")
    endif()
    if(EXISTS ${WORK}/zembrapp.dat)
      message(FATAL_ERROR "a refused build wrote zembrapp.dat")
    endif()
  elseif(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/zembrapp.dat)
    message(FATAL_ERROR "expected a data file, got exit status ${status}:\n${messages}")
  endif()
  return()
endif()

set(ZEM_LESSON_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/../fixtures/lessons/level.txt.in)

# name, then the runner's settings as VAR=VALUE
function(zem_builder_case name)
  set(settings)
  foreach(setting IN LISTS ARGN)
    list(APPEND settings "-D${setting}")
  endforeach()
  add_test(NAME lessons_builder_${name}
           COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:make_lesson_data>
                   -DTEMPLATE=${ZEM_LESSON_TEMPLATE}
                   -DWORK=${CMAKE_BINARY_DIR}/lesson_builder/${name} ${settings}
                   -P ${CMAKE_CURRENT_LIST_FILE})
endfunction()

set(text2 "B lesson 2 text.")
zem_builder_case(fixture_builds)
zem_builder_case(title_of_21 "FIND=@lesson 4 B lesson 4" "REPLACE=@lesson 4 A title of 21 chars!!"
  "EXPECT=levelB.txt:15: title \"A title of 21 chars!!\" has 21 characters")
zem_builder_case(no_title "FIND=@lesson 5 B 5" "REPLACE=@lesson 5"
  "EXPECT=levelB.txt:18: lesson 5 has no title")
zem_builder_case(title_character "FIND=@test 2 B test 2" "REPLACE=@test 2 B\\ttest 2"
  "EXPECT=levelB.txt:45: title has character 0x09")
zem_builder_case(title_ampersand "FIND=@test 2 B test 2" "REPLACE=@test 2 B & test 2"
  "EXPECT=levelB.txt:45: title has \"&\", which the menus would show as an underline")
zem_builder_case(text_of_9999 "FIND=${text2}" "REPLACE=abcdefghi\\s" REPEAT=999 SUFFIX=abcdefgh)
zem_builder_case(text_of_10000 "FIND=${text2}" "REPLACE=abcdefghi\\s" REPEAT=999 SUFFIX=abcdefghi
  "EXPECT=levelB.txt:6: the text of lesson 2 has 10000 bytes")
zem_builder_case(word_of_40 "FIND=${text2}" "REPLACE=abcd" REPEAT=10)
zem_builder_case(word_of_41 "FIND=${text2}" "REPLACE=abcd" REPEAT=10 SUFFIX=e
  "EXPECT=levelB.txt:7: word \"(abcd)+e\" has 41 characters")
zem_builder_case(character_outside "FIND=${text2}" "REPLACE=café"
  "EXPECT=levelB.txt:7: character 0xC3 at column 4 is outside space to tilde")
zem_builder_case(tab "FIND=${text2}" "REPLACE=a\\tb"
  "EXPECT=levelB.txt:7: character 0x09 at column 2")
zem_builder_case(space_run "FIND=lesson 2 text." "REPLACE=\\s" REPEAT=300 SUFFIX=b
  "EXPECT=levelB.txt:7: a run of spaces makes a line of lesson 2 longer")
zem_builder_case(lines_400 "FIND=${text2}" "REPLACE=x\\n\\n" REPEAT=399)
zem_builder_case(lines_401 "FIND=${text2}" "REPLACE=x\\n\\n" REPEAT=400
  "EXPECT=levelB.txt:6: lesson 2 needs more than 400 lines")
zem_builder_case(no_text "FIND=B lesson 6 text.\\n" "REPLACE="
  "EXPECT=levelB.txt:21: lesson 6 has no text")
zem_builder_case(missing_lesson "FIND=@lesson 7 B lesson 7\\n" "REPLACE="
  "EXPECT=levelB.txt:82: lesson 7 is missing")
zem_builder_case(twice "FIND=@test 3 B" "REPLACE=@test 2 B"
  "EXPECT=levelB.txt:48: test 2 appears twice \\(first at line 45\\).*levelB.txt:83: test 3 is missing")
zem_builder_case(number_13 "FIND=@test 12 B test 12" "REPLACE=@test 13 B test 13"
  "EXPECT=levelB.txt:78: @test needs a number from 1 to 12, not \"13\"")
zem_builder_case(stray_text "FIND=@lesson 1 " "REPLACE=stray\\n@lesson 1 "
  "EXPECT=levelB.txt:3: text outside a lesson or test")
zem_builder_case(unknown_directive "FIND=@words" "REPLACE=@word"
  "EXPECT=levelB.txt:81: unknown directive @word.*the word list is missing")
zem_builder_case(empty_word_list "FIND=cat dog\\nBword" "REPLACE="
  "EXPECT=levelB.txt:81: the word list is empty")
zem_builder_case(words_200 "FIND=cat dog" "REPLACE=w\\s" REPEAT=199)
zem_builder_case(words_201 "FIND=cat dog" "REPLACE=w\\s" REPEAT=200
  "EXPECT=levelB.txt:83: more than 200 words")
zem_builder_case(word_list_of_2999 "FIND=cat dog\\nBword" "REPLACE=abcdefghijklmn\\s" REPEAT=199
  SUFFIX=abcdefghijklm)
zem_builder_case(word_list_of_3000 "FIND=cat dog\\nBword" "REPLACE=abcdefghijklmn\\s" REPEAT=199
  SUFFIX=abcdefghijklmn
  "EXPECT=levelB.txt:81: the word list takes 3000 bytes")
zem_builder_case(game_word_of_15 "FIND=cat dog" "REPLACE=abcdefghijklmno"
  "EXPECT=levelB.txt:82: word \"abcdefghijklmno\" has 15 characters. the game takes at most 14")

# The data file the reader's tests read: the fixture's three levels.
set(ZEM_LESSON_FIXTURE_DIR ${CMAKE_BINARY_DIR}/lesson_fixture)
zem_fixture_levels(${ZEM_LESSON_TEMPLATE} ${ZEM_LESSON_FIXTURE_DIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZEM_LESSON_TEMPLATE})
add_custom_command(OUTPUT ${ZEM_LESSON_FIXTURE_DIR}/zembrapp.dat
  COMMAND make_lesson_data zembrapp.dat levelB.txt levelI.txt levelA.txt
  WORKING_DIRECTORY ${ZEM_LESSON_FIXTURE_DIR}
  DEPENDS make_lesson_data ${ZEM_LESSON_FIXTURE_DIR}/levelB.txt
  VERBATIM)
add_custom_target(lesson_fixture_data DEPENDS ${ZEM_LESSON_FIXTURE_DIR}/zembrapp.dat)

foreach(test lesson_data_reader lesson_data_shipped)
  add_dependencies(app_${test} lesson_fixture_data lesson_data)
  target_compile_definitions(app_${test} PRIVATE
    LESSON_FIXTURE_DAT="${ZEM_LESSON_FIXTURE_DIR}/zembrapp.dat"
    LESSON_SHIPPED_DAT="${ZEM_BIN}/zembrapp.dat"
    LESSON_SOURCE_DIR="${CMAKE_SOURCE_DIR}/data")
endforeach()
