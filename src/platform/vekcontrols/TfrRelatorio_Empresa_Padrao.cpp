#include "platform/vekcontrols/TfrRelatorio_Empresa_Padrao.h"

#include <charconv>

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrRelatorio_Empresa_Padrao::TfrRelatorio_Empresa_Padrao(TComponent* owner) : TfrRelatorio_Padrao_VEK(owner) {
    lbCODEMP = Add<TLabel>("lbCODEMP");
    lbCODEMP->SetCaption("Empresa:");
    edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->OnExit = Method(this, &TfrRelatorio_Empresa_Padrao::edCODEMPExit);
}

int TfrRelatorio_Empresa_Padrao::EmpresaInformada() const {
    const std::string_view texto = Trim(edCODEMP->Text());
    int codigo = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), codigo);
    return erro == std::errc() && fim == texto.data() + texto.size() ? codigo : 0;
}

std::vector<int> TfrRelatorio_Empresa_Padrao::GetListEmpresas() const {
    const int empresa = EmpresaInformada();
    return empresa > 0 ? std::vector<int>{empresa} : std::vector<int>{};
}

std::vector<int> TfrRelatorio_Empresa_Padrao::EmpresasImpressas() const {
    if (const int empresa = EmpresaInformada(); empresa > 0) return {empresa};
    DbContext& db = Servico<DbContext>();
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query("select BDCODEMP from TEMPRESAS order by BDCODEMP");
    leitura.Commit();
    std::vector<int> empresas;
    for (const DbRow& linha : linhas.rows) empresas.push_back(linha[0].AsInt32());
    return empresas;
}

void TfrRelatorio_Empresa_Padrao::edCODEMPExit(TObject*) { FTolve_CodEmp = EmpresaInformada(); }

}  // namespace pm
