# cmake -DSOURCE=help.txt -DOUTPUT=help_text.cpp -P embed_help_text.cmake:
# the help source as one string in a C++ file, so that the batch modes can
# explain a message without the help file.
file(READ ${SOURCE} text)
file(WRITE ${OUTPUT}.tmp
  "// Made from the help source by cmake/embed_help_text.cmake.\n"
  "#include \"simulation/batch/help_text.h\"\n\n"
  "const std::string_view kHelpSourceText = R\"quorvexhelp(${text})quorvexhelp\";\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
