# Renders one help page: the Markdown file SOURCE through CMARK (cmark-gfm, with tables), put
# into the page template TEMPLATE at @BODY@, its first heading at @TITLE@, written to OUTPUT.
execute_process(
  COMMAND "${CMARK}" --to html --unsafe --extension table --extension autolink "${SOURCE}"
  OUTPUT_VARIABLE body
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmark-gfm failed on ${SOURCE}")
endif()
file(STRINGS "${SOURCE}" heading LIMIT_COUNT 1 REGEX "^# " ENCODING UTF-8)
if(NOT heading)
  message(FATAL_ERROR "${SOURCE} does not begin with a heading \"# ...\"")
endif()
string(REGEX REPLACE "^# +" "" title "${heading}")
file(READ "${TEMPLATE}" page)
string(REPLACE "@TITLE@" "${title}" page "${page}")
string(REPLACE "@BODY@" "${body}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
