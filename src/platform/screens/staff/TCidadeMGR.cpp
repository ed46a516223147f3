/*
 * Reads cities with their state, by list, by code or by IBGE code. The first two open the result
 * on the manager itself, to be read through its fields, while CidadeDoIBGE and SetDDDList use a
 * pooled query of their own.
 */
#include "platform/screens/staff/TCidadeMGR.h"

#include "platform/core/Error.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/ui/TEdit.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm {

namespace {
// The left join keeps a city whose state has no row; its BDSIGLAUF is then null.
constexpr const char* kCidadeComUF =
    "select C.*, U.BDSIGLAUF from TCIDADE C left join TUF U on U.BDCODUF = C.BDCODUF";
}

void TCidadeMGR::getConsultaCidades() {
    CommandText(std::string(kCidadeComUF) + " order by C.BDNOMCID, C.BDCODCID", CommandMode::Open);
}

bool TCidadeMGR::SelectCidade(int codigo) {
    CommandText(std::string(kCidadeComUF) + " where C.BDCODCID = ?", CommandMode::Open, {codigo});
    return !IsEmpty();
}

std::optional<int> TCidadeMGR::CidadeDoIBGE(int codigoIbge) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Db());
    // Should several cities share an IBGE code, the lowest city code wins.
    sql->CommandText("select first 1 BDCODCID from TCIDADE where BDCODIBGE = ? order by BDCODCID", CommandMode::Open,
                     {codigoIbge});
    if (sql->IsEmpty()) return std::nullopt;
    return sql->FN("BDCODCID").AsInteger();
}

void TCidadeMGR::SetDDDList(TComponent& form, int cidade, const std::vector<TEdit*>& edits) {
    auto* tela = dynamic_cast<TfrSimples_VEK*>(&form);
    if (tela == nullptr) throw Error("SetDDDList: " + form.Name() + " não é uma tela do módulo");
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(tela->Servico<DbContext>());
    sql->CommandText("select BDDDDCID from TCIDADE where BDCODCID = ?", CommandMode::Open, {cidade});
    // An unknown city and a null area code both give an empty text, which still overwrites the
    // edits.
    const std::string ddd = sql->IsEmpty() || sql->FN("BDDDDCID").IsNull() ? std::string() : sql->FN("BDDDDCID").AsString();
    for (TEdit* edit : edits)
        if (edit != nullptr) edit->SetText(ddd);
}

}  // namespace pm
