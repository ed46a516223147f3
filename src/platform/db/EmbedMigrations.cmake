# cmake -DMIGRATIONS_DIR=<dir> -DOUTPUT=<file.cpp> [-DSYMBOL=<name>] -P EmbedMigrations.cmake
# Writes a C++ source that holds every NNNN_subject.sql of MIGRATIONS_DIR as bytes, in name order
# (db/migrations, or db/seed with SYMBOL=kEmbeddedSeedFiles).
if(NOT SYMBOL)
  set(SYMBOL kEmbeddedMigrationFiles)
endif()
file(GLOB names RELATIVE "${MIGRATIONS_DIR}" "${MIGRATIONS_DIR}/*.sql")
list(SORT names)
set(arrays "")
set(entries "")
set(index 0)
foreach(name IN LISTS names)
  if(NOT name MATCHES "^[0-9][0-9][0-9][0-9]_[A-Za-z0-9_]+\\.sql$")
    message(FATAL_ERROR "${MIGRATIONS_DIR}/${name}: a script is named NNNN_subject.sql "
                        "(four digits, '_', letters, digits and '_')")
  endif()
  file(READ "${MIGRATIONS_DIR}/${name}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char kFile${index}[] = {${bytes}0};\n")
  string(APPEND entries "    {\"${name}\", kFile${index}, sizeof kFile${index} - 1},\n")
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  set(entries "    {nullptr, nullptr, 0},\n")
endif()
file(WRITE "${OUTPUT}" "// Generated from ${MIGRATIONS_DIR} by EmbedMigrations.cmake; do not edit.
#include \"platform/db/EmbeddedMigrations.h\"

namespace pm::detail {
namespace {
${arrays}}  // namespace

extern const EmbeddedFile ${SYMBOL}[] = {
${entries}};
extern const std::size_t ${SYMBOL}Count = ${index};

}  // namespace pm::detail
")
