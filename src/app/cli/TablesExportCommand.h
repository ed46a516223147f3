#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/db/ConnectionSettings.h"

namespace pm::cli {

// Which tables `tables export` writes: the INSS and IR tables (the principal ones when not
// given) and, when given, the Selic rates of an index.
struct TablesExportOptions {
    std::optional<int> inss;
    std::optional<int> ir;
    std::optional<int> selic;
};

// `paymodule tables export DIR`: writes the statutory tables installed in the database into DIR
// in the published form the download reads (one document per kind, TabelasJson.h), so that an
// installation can publish its own tables for its workstations ("tables.url"). All are read in
// one snapshot; each file appears whole or not at all. Error with a clear message for a database
// that cannot be read, a missing principal table or a folder that cannot be written.
void TablesExport(const ConnectionSettings& settings, const std::filesystem::path& folder,
                  const TablesExportOptions& options, std::ostream& out);

}  // namespace pm::cli
