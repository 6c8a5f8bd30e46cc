# Fills in a translated man page's @PLACEHOLDERS@ at build time, as configure_file does the
# English one: cmake -DINPUT=... -DOUTPUT=... -D<NAME>=<value>... -P FillIn.cmake
configure_file(${INPUT} ${OUTPUT} @ONLY)
