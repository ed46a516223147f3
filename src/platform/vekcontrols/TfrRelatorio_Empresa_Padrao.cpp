#include "platform/vekcontrols/TfrRelatorio_Empresa_Padrao.h"

#include <charconv>

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TControl.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "platform/vekcontrols/TfrEnvioEmailRelatorio.h"
#include "platform/vekcontrols/TfrReplicarConfiguracao.h"

namespace pm {
namespace {

constexpr const char* kSemEmpresaConfig = "Informe uma única empresa para usar a configuração padrão.";

}  // namespace

TfrRelatorio_Empresa_Padrao::TfrRelatorio_Empresa_Padrao(TComponent* owner) : TfrRelatorio_Padrao_VEK(owner) {
    lbCODEMP = Add<TLabel>("lbCODEMP");
    lbCODEMP->SetCaption("Empresa:");
    edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetMultiSelecao(true);
    edCODEMP->OnExit = Method(this, &TfrRelatorio_Empresa_Padrao::edCODEMPExit);
    spConfigPadraoRel = Add<TSpeedButton>("spConfigPadraoRel");
    spConfigPadraoRel->SetHint("Configuração padrão da empresa");
    spConfigPadraoRel->SetGroupIndex(1);
    spConfigPadraoRel->SetAllowAllUp(true);
    spConfigPadraoRel->OnClick = Method(this, &TfrRelatorio_Empresa_Padrao::spConfigPadraoRelClick);
    pmConfigPadraoRel = Add<TPopupMenu>("pmConfigPadraoRel");
    mmSalvarConfig = Add<TMenuItem>("mmSalvarConfig");
    mmSalvarConfig->SetCaption("Salvar configuração padrão da empresa");
    mmSalvarConfig->OnClick = Method(this, &TfrRelatorio_Empresa_Padrao::mmSalvarConfigClick);
    mmReplicarConfig = Add<TMenuItem>("mmReplicarConfig");
    mmReplicarConfig->SetCaption("Replicar configuração padrão para outras empresas");
    mmReplicarConfig->OnClick = Method(this, &TfrRelatorio_Empresa_Padrao::mmReplicarConfigClick);
    pmConfigPadraoRel->Items()->Add(mmSalvarConfig);
    pmConfigPadraoRel->Items()->Add(mmReplicarConfig);
    spConfigPadraoRel->SetPopupMenu(pmConfigPadraoRel);
}

int TfrRelatorio_Empresa_Padrao::EmpresaInformada() const { return edCODEMP->ValorInteger(); }

std::vector<int> TfrRelatorio_Empresa_Padrao::GetListEmpresas() const {
    const TSelecaoCodigos selecao = edCODEMP->Selecao();
    if (selecao.Vazia()) return {};
    std::vector<int> empresas = edCODEMP->SelecaoCadastrada();
    // A selection that holds no stored company is still no run of every company.
    if (empresas.empty()) empresas.push_back(static_cast<int>(selecao.faixas.front().de));
    return empresas;
}

bool TfrRelatorio_Empresa_Padrao::ConfigPadraoMarcada() const { return spConfigPadraoRel->Down(); }

std::vector<int> TfrRelatorio_Empresa_Padrao::EmpresasImpressas() const {
    if (std::vector<int> empresas = GetListEmpresas(); !empresas.empty()) return empresas;
    DbContext& db = Servico<DbContext>();
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const DbRows linhas = leitura.Query("select BDCODEMP from TEMPRESAS order by BDCODEMP");
    leitura.Commit();
    std::vector<int> empresas;
    for (const DbRow& linha : linhas.rows) empresas.push_back(linha[0].AsInt32());
    return empresas;
}

std::optional<int> TfrRelatorio_Empresa_Padrao::TipoArquivoEmailPadrao() const {
    const int empresa = EmpresaInformada();
    if (empresa <= 0 || (!ConfigPadraoMarcada() && !FProcessoRoboSemDlg)) return std::nullopt;
    const TScreenUserConfig::Valores valores = ScreenUserConfig->LeEmpresa(Servico<DbContext>(), empresa);
    const auto tipo = valores.find(TfrEnvioEmailRelatorio::kTipoArquivo);
    if (tipo == valores.end()) return std::nullopt;
    int posicao = 0;
    const auto [fim, erro] = std::from_chars(tipo->second.data(), tipo->second.data() + tipo->second.size(), posicao);
    if (erro != std::errc() || fim != tipo->second.data() + tipo->second.size()) return std::nullopt;
    return posicao;
}

void TfrRelatorio_Empresa_Padrao::edCODEMPExit(TObject*) { FTolve_CodEmp = EmpresaInformada(); }

void TfrRelatorio_Empresa_Padrao::DesabilitarDropdownConfigPadrao(bool marcada) {
    mmSalvarConfig->SetEnabled(!marcada);
    mmReplicarConfig->SetEnabled(!marcada);
}

// Held, the default's controls are disabled, but for the context of the run.
void TfrRelatorio_Empresa_Padrao::TravaConfigPadrao(bool travar) {
    for (TControl* c : ScreenUserConfig->Controles()) {
        if (ScreenUserConfig->ScreenItemsEnable.contains(c->Name()) || FListCompIgnore.contains(c->Name())) continue;
        c->SetEnabled(!travar);
    }
}

void TfrRelatorio_Empresa_Padrao::spConfigPadraoRelClick(TObject*) {
    const bool marcada = spConfigPadraoRel->Down();
    if (marcada) {
        const int empresa = EmpresaInformada();
        std::string recusa;
        TScreenUserConfig::Valores valores;
        if (empresa <= 0) {
            recusa = kSemEmpresaConfig;
        } else {
            valores = ScreenUserConfig->LeEmpresa(Servico<DbContext>(), empresa);
            if (valores.empty()) recusa = "A empresa " + std::to_string(empresa) + " não tem configuração padrão salva.";
        }
        if (!recusa.empty()) {
            spConfigPadraoRel->SetDown(false);
            Informa(recusa);
            return;
        }
        ScreenUserConfig->AplicaValores(valores, FListCompIgnore);
    }
    TravaConfigPadrao(marcada);
    DesabilitarDropdownConfigPadrao(marcada);
    AposConfigPadrao();
}

void TfrRelatorio_Empresa_Padrao::mmSalvarConfigClick(TObject*) {
    const int empresa = EmpresaInformada();
    if (empresa <= 0) {
        Avisa(kSemEmpresaConfig);
        return;
    }
    ScreenUserConfig->SalvaEmpresa(Servico<DbContext>(), empresa);
    Informa("Configuração padrão salva para a empresa " + std::to_string(empresa) + ".");
}

void TfrRelatorio_Empresa_Padrao::AfterSaveEmpresasReplicadas(const std::vector<int>&) {}

void TfrRelatorio_Empresa_Padrao::mmReplicarConfigClick(TObject*) {
    const int empresa = EmpresaInformada();
    DbContext& db = Servico<DbContext>();
    if (empresa <= 0 || !ScreenUserConfig->ExistConfigReport(db, empresa)) {
        Avisa(empresa <= 0 ? std::string(kSemEmpresaConfig)
                           : "A empresa " + std::to_string(empresa) + " não tem configuração padrão salva.");
        return;
    }
    std::vector<int> destinos = TfrReplicarConfiguracao::Pergunta(*this, empresa);
    std::erase(destinos, empresa);
    if (destinos.empty()) return;
    ScreenUserConfig->ReplicaEmpresas(db, empresa, destinos);
    AfterSaveEmpresasReplicadas(destinos);
    Informa("Configuração padrão da empresa " + std::to_string(empresa) + " replicada para " +
            std::to_string(destinos.size()) + (destinos.size() == 1 ? " empresa." : " empresas."));
}

}  // namespace pm
