#pragma once
#include <string>
#include <vector>

#include "platform/vekcontrols/TPackageUnit.h"
#include "platform/vekcontrols/TRegisteredClass.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/vekcontrols/TfrSimples_VEK.h"

namespace pm::test {

// Stands in for the download of official tables, which is not built yet, under its class name: it
// keeps the object list a table screen hands it.
class TfrProcessoImportacaoTabelas : public TfrSimples_VEK {
public:
    using TfrSimples_VEK::TfrSimples_VEK;
    void SetListaObj(const TListaObj& lista) override {
        TfrSimples_VEK::SetListaObj(lista);
        for (int i = 0; i < lista.Count(); ++i) {
            const auto* texto = lista.As<TString_Padrao_VEK>(i);
            recebido.push_back(texto != nullptr ? texto->GetValor() : "(não é texto)");
        }
    }
    std::vector<std::string> recebido;
};

inline TPackageUnit ImportacaoTabelasUnit() {
    return ClassUnit<TfrProcessoImportacaoTabelas>("uProcessoImportacaoTabelas", TClassKind::Process, "Importação de tabelas");
}

}  // namespace pm::test
