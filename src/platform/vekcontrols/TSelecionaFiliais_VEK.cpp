/*
 * Keeps the ticked branches of the company in the edit, remembering in lidaDe_ which company they
 * belong to. getLista reads the branches again when the company differs, resets the marks and, if
 * asked, lets the person change them. GetSelecaoFiliais answers from the marks while they match
 * the company, and otherwise works out the default choice from the database without storing it.
 */
#include "platform/vekcontrols/TSelecionaFiliais_VEK.h"

#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TfrSelecaoCodigos.h"
#include "platform/veklink/THostContext.h"

namespace pm {

void TSelecionaFiliais_VEK::setSPFiliais(TSpeedButton& botao) {
    // The handler holds `this`, so this object must still exist whenever the button is clicked.
    botao.OnClick = [this](TObject*) { getLista(true); };
}

TSelecionaFiliais_VEK::TFiliais TSelecionaFiliais_VEK::LeFiliais() const {
    TFiliais filiais;
    const int empresa = empresa_.ValorInteger();
    // Several codes or a range in the edit name no single head office, so they give no branches.
    if (empresa <= 0 || !empresa_.Selecao().Unica()) return filiais;
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(HostOf(empresa_).Servico<DbContext>("ler as filiais da empresa"));
    sql->CommandText("select BDCODEMP, BDNOMEMP from VW_TEMPRESAS_REF where BDCODMATRIZ = ? order by BDCODEMP",
                     CommandMode::Open, {empresa});
    for (sql->First(); !sql->Eof(); sql->Next())
        filiais.emplace_back(sql->FN("BDCODEMP").AsInteger(), sql->FN("BDNOMEMP").IsNull() ? std::string() : sql->FN("BDNOMEMP").AsString());
    return filiais;
}

bool TSelecionaFiliais_VEK::getPossuiFiliais() const { return !LeFiliais().empty(); }

void TSelecionaFiliais_VEK::getLista(bool mostrar) {
    const int empresa = empresa_.ValorInteger();
    // For the same company the earlier ticks stay, so a later SetCheckAll has no effect on them.
    if (empresa != lidaDe_) {
        filiais_ = LeFiliais();
        lidaDe_ = empresa;
        marcadas_.clear();
        if (marcarTodas_)
            for (const auto& filial : filiais_) marcadas_.push_back(filial.first);
    }
    if (!mostrar || filiais_.empty()) return;
    // When the window returns no choice, the earlier marks stay.
    if (auto escolhidas = TfrSelecaoCodigos::Seleciona(empresa_, "Seleção de filiais", filiais_, marcadas_))
        marcadas_ = std::move(*escolhidas);
}

std::vector<int> TSelecionaFiliais_VEK::GetSelecaoFiliais() const {
    std::vector<int> codigos;
    if (empresa_.ValorInteger() != lidaDe_) {
        if (marcarTodas_)
            for (const auto& filial : LeFiliais()) codigos.push_back(static_cast<int>(filial.first));
        return codigos;
    }
    for (int64_t codigo : marcadas_) codigos.push_back(static_cast<int>(codigo));
    return codigos;
}

}  // namespace pm
