# Compiles files into a program as module resources (platform/Resources.h).
#
#   spinnaroo_embed_resources(<target> RESOURCE <name-or-number> <type> <file> [RESOURCE ...])
#
# A key made only of digits is a numbered resource, anything else a named one.
# Each file becomes a generated source that registers its bytes while the
# program starts. Use it on executables: a static library may drop the
# generated objects, since nothing refers to them by name.
set(SPINNAROO_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResource.cmake)

function(spinnaroo_embed_resources target)
  set(args ${ARGN})
  list(LENGTH args count)
  math(EXPR remainder "${count} % 4")
  if(count EQUAL 0 OR NOT remainder EQUAL 0)
    message(FATAL_ERROR "spinnaroo_embed_resources(${target}): expected groups of RESOURCE <key> <type> <file>")
  endif()
  set(outputs)
  set(index 0)
  while(args)
    list(POP_FRONT args word key type file)
    if(NOT word STREQUAL "RESOURCE")
      message(FATAL_ERROR "spinnaroo_embed_resources(${target}): expected RESOURCE, got '${word}'")
    endif()
    get_filename_component(file ${file} ABSOLUTE)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources/resource_${index}.cpp)
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DKEY=${key} -DTYPE=${type} -DINPUT=${file} -DOUTPUT=${output}
              -P ${SPINNAROO_EMBED_SCRIPT}
      DEPENDS ${file} ${SPINNAROO_EMBED_SCRIPT}
      COMMENT "Embedding resource ${key} (${type}) from ${file}"
      VERBATIM)
    list(APPEND outputs ${output})
    math(EXPR index "${index} + 1")
  endwhile()
  target_sources(${target} PRIVATE ${outputs})
endfunction()
