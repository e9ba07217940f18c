# SPDX-License-Identifier: MIT
# Fills OUT/<target>/ with the real files each fuzzer reads: cmake -DRESOURCES= -DSOURCE= -DOUT= -P this.
file(REMOVE_RECURSE ${OUT})

function(seed target)
  file(GLOB_RECURSE files ${ARGN})
  list(FILTER files EXCLUDE REGEX "/\\.")
  if(NOT files)
    message(FATAL_ERROR "fuzz seeds: nothing for ${target} in ${ARGN}")
  endif()
  file(MAKE_DIRECTORY ${OUT}/${target})
  file(COPY ${files} DESTINATION ${OUT}/${target})
endfunction()

seed(scene_reader_fuzz ${SOURCE}/fuzz/corpus/scene_reader/* ${RESOURCES}/ui/ccb/*.ccbi)
seed(plist_fuzz ${RESOURCES}/*.plist)
seed(shape_file_fuzz ${RESOURCES}/physics/*.plist)
seed(input_script_fuzz ${SOURCE}/tests/modes/scripts/*.script)
seed(store_value_fuzz ${SOURCE}/fuzz/corpus/store_value/*)
seed(content_reader_fuzz ${SOURCE}/fuzz/corpus/content_reader/* ${RESOURCES}/content.manifest
     ${RESOURCES}/ui/ccb/*.ccbi ${RESOURCES}/ui/pics/*.png ${RESOURCES}/elements/elements_1.*
     ${RESOURCES}/elements/explodeEffect.plist)
