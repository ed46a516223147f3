#include "entries/TfrProcessoPlanoSaude.h"

#include <string>

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/staff/managers/TKPXM_EMP_COPAR_DEPMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TToolButton.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {

namespace {

constexpr const char* kInformacao =
    "Este processo realiza o rateio de valores dos convênios de planos de saúde configurados para utilizarem o "
    "parâmetro de \"^Mensalidade por fórmula\".\n"
    "^Então, antes de fazer esse processo verifique as configurações dos convênios de planos de saúde.";

std::string Texto(const TDAOFactory& r, const char* coluna) {
    return r.FN(coluna).IsNull() ? std::string() : r.FN(coluna).AsString();
}
int Inteiro(const TDAOFactory& r, const char* coluna) { return r.FN(coluna).IsNull() ? 0 : r.FN(coluna).AsInteger(); }
Currency Valor(const TDAOFactory& r, const char* coluna) {
    return r.FN(coluna).IsNull() ? Currency() : r.FN(coluna).AsCurrency();
}

}  // namespace

TfrProcessoPlanoSaude::TfrProcessoPlanoSaude(TComponent* owner) : TfrProcesso_Empresa_Padrao_VEK(owner) {
    SetCaption("Convênios controlados por fórmulas");
    lbCompetenciaInicial = Add<TLabel>("lbCompetenciaInicial");
    lbCompetenciaInicial->SetCaption("Competência inicial:");
    edCompetenciaInicial = Add<TEdit_Competencia_VEK>("edCompetenciaInicial");
    spConsulta->SetVisible(false);
    tbSeparadorConsulta->SetVisible(false);
}

void TfrProcessoPlanoSaude::FormCreate() {
    TfrProcesso_Empresa_Padrao_VEK::FormCreate();
    DbContext& db = Servico<DbContext>();
    planos_ = Possui(TKPXM_EMP_COPAR_DEPMGR::CreateMgr(db, this, false));
    entradas_ = Possui(TFolhaNormalMGR::CreateMgr(db, this, false));
    DlgInfOk(this, kInformacao);
}

bool TfrProcessoPlanoSaude::PodeIniciarProcesso() {
    if (!TfrProcesso_Empresa_Padrao_VEK::PodeIniciarProcesso()) return false;
    if (edCompetenciaInicial->GetData_AnoMesBD() != 0) return true;
    DlgInfOk(this, "Você deve informar a competência inicial!");
    if (edCompetenciaInicial->CanFocus()) edCompetenciaInicial->SetFocus();
    return false;
}

void TfrProcessoPlanoSaude::InicioProcesso() {
    TfrProcesso_Empresa_Padrao_VEK::InicioProcesso();
    gravou_ = false;
}

void TfrProcessoPlanoSaude::SelectProcesso() {
    TfrProcesso_Empresa_Padrao_VEK::SelectProcesso();
    entradas_->Select_ProcessoPlanoSaude(CondicaoEmpresas("BDCODEMP"), edCompetenciaInicial->GetData_AnoMesBD());
}

void TfrProcessoPlanoSaude::AdicionaItens(int verba, Currency valor, bool tomador) {
    const std::string prefixo = tomador ? ". " : "";
    lista_->SetValorVerba(verba, valor);
    for (planos_->First(); !planos_->Eof(); planos_->Next()) {
        const int dependente = Inteiro(*planos_, "BDCODDPN");
        const bool titular = dependente == 0;
        const std::string plano = Texto(*planos_, "BDCODPLACONVSAU");
        const std::string convenio = "; Operadora: " + Texto(*planos_, "BDCODOPERADORA") +
                                     "; Convênio: " + Texto(*planos_, "BDCODCONVENIO") + " - " +
                                     Texto(*planos_, "BDRAZAOSOCIAL");
        const std::string chave = (titular ? std::string() : std::to_string(dependente)) + "." + plano + "." +
                                  Texto(*planos_, "BDCODOPERADORA") + "." + Texto(*planos_, "BDCODCONVENIO") + ".";
        const std::string quem = titular ? "Titular; " : "Dependente: " + std::to_string(dependente) + "; ";
        const Currency valorPlano = Valor(*planos_, "BDVALORPLANO");
        // The first of the agreement's verbas equal to the row's decides; a match for the other
        // kind of beneficiary adds nothing.
        if (verba == Inteiro(*planos_, "BDCODVERTITMENS")) {
            if (titular)
                lista_->Add(verba, valor, chave, prefixo + quem + "Mensalidade; Plano: " + plano + convenio, true, valorPlano);
        } else if (verba == Inteiro(*planos_, "BDCODVERDEPMENS")) {
            if (!titular)
                lista_->Add(verba, valor, chave, prefixo + quem + "Mensalidade; Plano: " + plano + convenio, true, valorPlano);
        } else if (verba == Inteiro(*planos_, "BDCODVERTITCOP")) {
            if (titular)
                lista_->Add(verba, Valor(*planos_, "BDVALORCOPAR"), chave,
                            prefixo + quem + "Coparticipação; Plano: " + plano + convenio, false);
        } else if (verba == Inteiro(*planos_, "BDCODVERDEPCOP")) {
            if (!titular)
                lista_->Add(verba, Valor(*planos_, "BDVALORCOPAR"), chave,
                            prefixo + quem + "Coparticipacao; Plano: " + plano + convenio, false);
        }
    }
}

// The calculation's earlier lines of its verbas go and its new lines come in one transaction.
void TfrProcessoPlanoSaude::GravaDetalhado(TCalculo& calculo) {
    const std::vector<TListaVerbasValOpSaudeCalculo::TVerba> verbas = lista_->Verbas();
    lista_->Clear();
    if (calculo.verbasExcluidas.empty() && verbas.empty()) return;
    DbContext& db = Servico<DbContext>();
    Transaction t(db.Connection(), db.WriteOptions());
    for (int verba : calculo.verbasExcluidas) TVerbaDetalheMGR::ExcluiGerados(t, calculo.tipo, calculo.chave, verba);
    int linhas = 0;
    for (const auto& verba : verbas)
        for (const auto& item : verba.itens) {
            TVerbaDetalheMGR::Insere(t, calculo.tipo, calculo.chave, verba.codigo, item.valor,
                                     TVerbaDetalheMGR::kTipoDetalhePlanoSaude, item.descricao, item.chave);
            ++linhas;
        }
    t.Commit();
    calculo.verbasExcluidas.clear();
    if (linhas > 0) gravou_ = true;
}

void TfrProcessoPlanoSaude::Processo() {
    TfrProcesso_Empresa_Padrao_VEK::Processo();
    lista_ = std::make_unique<TListaVerbasValOpSaudeCalculo>();
    if (FStatus != nullptr) {
        FStatus->SetTexto(0, "Rateando informações de planos de saúde...");
        FStatus->SetMaximo(0, entradas_->RecordCount());
    }
    TCalculo aberto;
    bool temAberto = false;
    bool temPlanos = false;
    try {
        for (entradas_->First(); !entradas_->Eof(); entradas_->Next()) {
            if (Cancelado()) break;
            TVerbaDetalheMGR::TChave chave;
            chave.empresa = Inteiro(*entradas_, "BDCODEMP");
            chave.colaborador = Inteiro(*entradas_, "BDCODCOL");
            chave.referencia = Inteiro(*entradas_, "BDREFFN");
            chave.ordem = Inteiro(*entradas_, "BDORDEM");
            chave.contrato = Inteiro(*entradas_, "BDCODCONTTI");
            const int tipo = Inteiro(*entradas_, "BDTIPO");
            const bool mesmoCalculo = temAberto && aberto.tipo == tipo && aberto.chave.empresa == chave.empresa &&
                                      aberto.chave.colaborador == chave.colaborador &&
                                      aberto.chave.referencia == chave.referencia && aberto.chave.ordem == chave.ordem &&
                                      aberto.chave.contrato == chave.contrato;
            if (!mesmoCalculo) {
                const bool mesmoMes = temAberto && aberto.chave.empresa == chave.empresa &&
                                      aberto.chave.colaborador == chave.colaborador &&
                                      aberto.chave.referencia == chave.referencia;
                if (!mesmoMes) {
                    planos_->Select_ProcessoPlanoSaude(chave.empresa, chave.colaborador, chave.referencia);
                    temPlanos = !planos_->IsEmpty();
                }
                if (temAberto && TVerbaDetalheMGR::TipoValido(aberto.tipo)) GravaDetalhado(aberto);
                lista_->Clear();
                aberto = TCalculo{chave, tipo, {}};
                temAberto = true;
            }
            if (temPlanos && TVerbaDetalheMGR::TipoValido(tipo)) {
                const int verba = Inteiro(*entradas_, "BDCODVER");
                aberto.verbasExcluidas.insert(verba);
                AdicionaItens(verba, Valor(*entradas_, "BDVALVFN"), chave.ordem > 0);
            }
            if (FStatus != nullptr) FStatus->Incrementa(0);
        }
        if (temAberto && TVerbaDetalheMGR::TipoValido(aberto.tipo) && !Cancelado()) GravaDetalhado(aberto);
    } catch (...) {
        lista_.reset();
        throw;
    }
    lista_.reset();
    if (gravou_) DlgInfOk(this, "Processo realizado com sucesso!");
}

}  // namespace pm
