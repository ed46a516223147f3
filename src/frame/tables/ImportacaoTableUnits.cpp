/*
 * Lists the download of tables as a single unit of kind Process, apart from the lists of screens
 * and consults.
 */
#include "frame/tables/TableUnits.h"
#include "frame/tables/TfrProcessoImportacaoTabelas.h"

namespace pm {

std::vector<TPackageUnit> ImportacaoTableUnits() {
    return {ClassUnit<TfrProcessoImportacaoTabelas>("uProcessoImportacaoTabelas", TClassKind::Process, "Importação de tabelas")};
}

}  // namespace pm
