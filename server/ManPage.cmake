# Writes the man page of spinnaroo-server from its own --help, so the two never
# differ. Run as: cmake -DSERVER=<program> -DOUTPUT=<file.1> -P ManPage.cmake
execute_process(COMMAND "${SERVER}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SERVER} --help failed: ${status}")
endif()
execute_process(COMMAND "${SERVER}" --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)

# Preformatted roff: backslashes and hyphens escaped, no line read as a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")

set(page ".TH SPINNAROO-SERVER 1 \"\" \"${version}\" \"User Commands\"\n")
string(APPEND page ".SH NAME\nspinnaroo\\-server \\- serve spinners over HTTP\n")
string(APPEND page ".SH SYNOPSIS\n.B spinnaroo\\-server\n.RI [ OPTIONS ]\n")
string(APPEND page ".SH DESCRIPTION\n.nf\n${help}.fi\n")
string(APPEND page ".SH SIGNALS\nSIGTERM and SIGINT stop accepting connections, let the requests in flight finish \
(up to \\-\\-drain seconds) and exit with status 0.\n")
string(APPEND page ".SH SEE ALSO\n.BR spinnaroo\\-cli (1)\n")
file(WRITE "${OUTPUT}" "${page}")
