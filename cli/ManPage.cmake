# Writes the man page of spinnaroo-cli from its own --help texts, so the two
# never differ: the program's help as DESCRIPTION, and each command's help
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

execute_process(COMMAND "${CLI}" --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
help_of(program_help)

# The first line says what the program does; the commands are listed under "Commands:".
string(REGEX MATCH "^[^\n]*" summary "${program_help}")
string(REGEX MATCH "\nCommands:\n(  [^\n]*\n)+" command_lines "${program_help}")
string(REGEX MATCHALL "\n  [a-z]+" commands "${command_lines}")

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
file(WRITE "${OUTPUT}" "${page}")
