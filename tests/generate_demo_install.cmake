# cmake -DTOOL=<kelvane-data> -DOUT=<dir> -P generate_demo_install.cmake
# Writes the shared demo install afresh: nothing of an older one survives, so no test
# reads files an older generator wrote.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${TOOL} generate --out ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "kelvane-data generate --out ${OUT} failed: ${status}")
endif()
