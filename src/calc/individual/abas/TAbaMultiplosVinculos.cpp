#include "calc/individual/abas/TAbaMultiplosVinculos.h"

#include "platform/dao/TSQLMGR.h"

namespace pm {
namespace {

std::string CodigoENome(const TDAOField& codigo, const TDAOField& nome) {
    const std::string texto = nome.AsString();
    return std::to_string(codigo.AsInteger()) + (texto.empty() ? std::string() : " - " + texto);
}

}  // namespace

TGradeAba TAbaMultiplosVinculos::Carrega(DbContext& db, int empresa, int colaborador, int referencia, bool decimoTerceiro) {
    TGradeAba grade({400, 200, 110, 110}, {"Empresa", "Colaborador", "Base INSS", "Valor INSS"});
    if (empresa <= 0 || colaborador <= 0) return grade;
    auto sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select * from SP_KPX_CONS_NOVO_MV(?, ?, ?, ?)", CommandMode::Open,
                     {empresa, colaborador, referencia, decimoTerceiro ? 1 : 0});
    for (sql->First(); !sql->Eof(); sql->Next())
        grade.Adiciona({CodigoENome(sql->FN("BDCODEMP"), sql->FN("BDNOMEMP")),
                        CodigoENome(sql->FN("BDCODCOL"), sql->FN("BDNOMCOL")), sql->FN("BDBINSSFN").AsCurrency().ToString(2),
                        sql->FN("BDINSSFN").AsCurrency().ToString(2)});
    return grade;
}

}  // namespace pm
