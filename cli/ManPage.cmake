# Writes the man page of spinnaroo-cli from its own --help texts, so the two
# never differ: the program's help as DESCRIPTION, but for its examples, files
# and exit status, which get sections of their own, and each command's help
# under COMMANDS. Run as: cmake -DCLI=<program> -DOUTPUT=<file.1> -P ManPage.cmake

function(help_of out)
  execute_process(COMMAND "${CLI}" ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CLI} ${ARGN} --help failed: ${status}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Preformatted roff: backslashes and hyphens escaped, no line read as a request.
function(roff_block out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} ".nf\n${text}.fi\n" PARENT_SCOPE)
endfunction()

# Moves the paragraph under `heading` (its lines up to a blank line) out of
# the text in `text_var` into a section `name` of roff, appended to `page_var`.
function(take_section text_var heading name page_var)
  string(REGEX MATCH "\n${heading}\n([^\n]+\n)+" paragraph "${${text_var}}")
  if(paragraph STREQUAL "")
    message(FATAL_ERROR "${CLI} --help has no paragraph \"${heading}\"")
  endif()
  string(REPLACE "${paragraph}" "" rest "${${text_var}}")
  string(REGEX REPLACE "^\n${heading}\n" "" body "${paragraph}")
  roff_block(block "${body}")
  set(${text_var} "${rest}" PARENT_SCOPE)
  set(${page_var} "${${page_var}}.SH ${name}\n${block}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND "${CLI}" --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
help_of(program_help)

# The lines before "Usage:" say what the program does; the commands are listed under "Commands:".
string(FIND "${program_help}" "\nUsage:" usage_at)
string(SUBSTRING "${program_help}" 0 ${usage_at} summary)
string(STRIP "${summary}" summary)
string(REPLACE "\n" " " summary "${summary}")
string(REGEX REPLACE "\\.$" "" summary "${summary}")
string(REGEX MATCH "\nCommands:\n(  [^\n]*\n)+" command_lines "${program_help}")
string(REGEX MATCHALL "\n  [a-z]+" commands "${command_lines}")

set(sections "")
# In the order of man-pages(7).
take_section(program_help "Exit status:" "EXIT STATUS" sections)
take_section(program_help "Files:" FILES sections)
take_section(program_help "Examples:" EXAMPLES sections)

roff_block(description "${program_help}")
string(REPLACE "-" "\\-" summary "${summary}")
set(page ".TH SPINNAROO-CLI 1 \"\" \"${version}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\nspinnaroo\\-cli \\- ${summary}\n")
string(APPEND page ".SH SYNOPSIS\n.B spinnaroo\\-cli\n.I COMMAND\n.RI [ OPTIONS ]\n")
string(APPEND page ".SH DESCRIPTION\n${description}")
string(APPEND page ".SH COMMANDS\n")
foreach(command IN LISTS commands)
  string(STRIP "${command}" command)
  help_of(command_help ${command})
  roff_block(block "${command_help}")
  string(APPEND page ".SS ${command}\n${block}")
endforeach()
string(APPEND page "${sections}")
file(WRITE "${OUTPUT}" "${page}")
