/*
 * Reads and writes the bands of the INSS tables. The lookups that return a single answer use a
 * pooled query and leave the manager's selected rows alone, whereas ExcluiFaixas and InsertFaixa
 * work on those rows and replace the current selection or position.
 */
#include "platform/paycontrols/tables/TInssFaixasMGR.h"

#include "platform/dao/TSQLMGR.h"

namespace pm {

void TInssFaixasMGR::SelectFaixasINSS(int codigo, int competencia) {
    Select(Filter().Where("BDCODINSS", codigo).Where("BDREFINSS", competencia), {"BDORDEM"});
}

void TInssFaixasMGR::getConsultaInssFaixas(const Filter& filtro) { Select(filtro, {"BDCODINSS", "BDREFINSS", "BDORDEM"}); }

void TInssFaixasMGR::getConsultaInssFaixas(int codigo, int competencia) {
    getConsultaInssFaixas(Filter().Where("BDCODINSS", codigo).Where("BDREFINSS", competencia));
}

bool TInssFaixasMGR::ExisteFaixa(int codigo, int competencia, int ordem, Currency faixa) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    // Leaving out the band's own order lets an edited band keep its limit without clashing with
    // itself.
    sql->CommandText("select first 1 BDORDEM from KPXF_TABELAS_TINSSFAIXAS "
                     "where BDCODINSS = ? and BDREFINSS = ? and BDFAIXAINSS = ? and BDORDEM <> ?",
                     CommandMode::Open, {codigo, competencia, faixa, ordem});
    return !sql->IsEmpty();
}

int TInssFaixasMGR::CompetenciaEmVigor(int codigo, int competencia) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    // With bands stored for 202401 and 202501, asking for 202412 gives 202401. An aggregate
    // without matching rows still returns one row, holding null, which coalesce turns into 0.
    sql->CommandText("select coalesce(max(BDREFINSS), 0) as REF from KPXF_TABELAS_TINSSFAIXAS "
                     "where BDCODINSS = ? and BDREFINSS <= ?",
                     CommandMode::Open, {codigo, competencia});
    return sql->FN("REF").AsInteger();
}

int TInssFaixasMGR::MaiorOrdem(int codigo, int competencia) const {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    // Adding 1 to the result gives a free order at the end, also for an empty competence, where it
    // is 1.
    sql->CommandText("select coalesce(max(BDORDEM), 0) as ORDEM from KPXF_TABELAS_TINSSFAIXAS "
                     "where BDCODINSS = ? and BDREFINSS = ?",
                     CommandMode::Open, {codigo, competencia});
    return sql->FN("ORDEM").AsInteger();
}

int TInssFaixasMGR::ExcluiFaixas(int codigo, int competencia) {
    SelectFaixasINSS(codigo, competencia);
    // Counted before the loop, since each deletion takes a row out of the selection and the loop
    // ends only when none is left.
    const int quantas = RecordCount();
    while (!IsEmpty()) Delete(true, false);
    return quantas;
}

void TInssFaixasMGR::InsertFaixa(int codigo, int competencia, int ordem, Currency faixa, Currency aliquota,
                                 std::optional<Currency> parcelaDeduzir) {
    Append();
    FN("BDCODINSS").SetAsInteger(codigo);
    FN("BDREFINSS").SetAsInteger(competencia);
    FN("BDORDEM").SetAsInteger(ordem);
    FN("BDFAIXAINSS").SetAsCurrency(faixa);
    FN("BDALIQINSS").SetAsCurrency(aliquota);
    // An absent amount is not the same as zero: the field is simply not set.
    if (parcelaDeduzir) FN("BDPARCELADEDUZIR").SetAsCurrency(*parcelaDeduzir);
    Post();
}

}  // namespace pm
