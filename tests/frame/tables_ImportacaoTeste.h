#pragma once
#include "frame/tables/TableUnits.h"
#include "frame/tables/TfrProcessoImportacaoTabelas.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComponent.h"
#include "platform/vekcontrols/TClassRegistry.h"

namespace pm::test {

// The download of statutory tables a table screen opened (it owns it), or nullptr.
inline TfrProcessoImportacaoTabelas* ImportacaoAberta(TComponent& tela) {
    for (int i = 0; i < tela.ComponentCount(); ++i)
        if (auto* aberta = dynamic_cast<TfrProcessoImportacaoTabelas*>(tela.Components(i))) return aberta;
    return nullptr;
}

inline void RegistraImportacao(TClassRegistry& classes) {
    for (const TPackageUnit& unit : ImportacaoTableUnits()) classes.RegisterUnit(unit);
}

// The kinds ticked on the download, by their boxes' names.
inline std::vector<std::string> Marcadas(const TfrProcessoImportacaoTabelas& importacao) {
    std::vector<std::string> marcadas;
    for (const TCheckBox* caixa : {importacao.ckINSS, importacao.ckIR, importacao.ckIRRedutor, importacao.ckSF,
                                   importacao.ckSM, importacao.ckSelic})
        if (caixa->Checked()) marcadas.push_back(caixa->Name());
    return marcadas;
}

}  // namespace pm::test
