# Installs a man page that a custom target writes at build time.
#
#   spinnaroo_install_man_page(<target> <file.N>)
#
# The section is the file's extension; the page goes where man looks for it.
include(GNUInstallDirs)

function(spinnaroo_install_man_page target file)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "spinnaroo_install_man_page: no target '${target}' writes ${file}")
  endif()
  get_filename_component(section ${file} LAST_EXT)
  string(SUBSTRING "${section}" 1 -1 section)
  install(FILES ${file} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
