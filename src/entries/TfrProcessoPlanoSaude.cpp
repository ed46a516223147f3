/*
 * Turns stored payroll rows into health-plan detail items, one calculation at a time.
 * SelectProcesso opens the rows; Processo gathers neighbouring rows with the same key and type,
 * asks Planos for the employee's plan rows of that month, lets AdicionaItens collect the items in
 * lista_, and has GravaDetalhado replace the stored lines once the next calculation begins or the
 * rows end. FormCreate must run before these steps, because it creates the two managers they read
 * from. gravou_ is reset at the start of a run and decides at its end whether success is reported.
 */
#include "entries/TfrProcessoPlanoSaude.h"

#include <string>

#include "entries/TGravacaoDetalhePlanoSaude.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/staff/managers/TKPXM_EMP_COPAR_DEPMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TToolButton.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {

// clang-format off
const char* const TfrProcessoPlanoSaude::kInformacao =
    "Este processo realiza o rateio de valores dos convênios de planos de saúde configurados para utilizarem o parâmetro de "
    "\"^Mensalidade por fórmula\"" "." "\n"
    "^Então, antes de fazer esse processo verifique as configurações dos convênios de planos de saúde.";
// clang-format on

namespace {

// A NULL column reads as an empty string here, and as 0 or a default Currency in the two helpers
// below, so callers need no null test. In a plan row a NULL BDCODDPN therefore becomes 0, which
// marks the holder.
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
    // Both managers are kept as plain pointers that this class does not delete itself;
    // SelectProcesso and Processo use them without a null check.
    planos_ = Possui(TKPXM_EMP_COPAR_DEPMGR::CreateMgr(db, this, false));
    entradas_ = Possui(TFolhaNormalMGR::CreateMgr(db, this, false));
}

void TfrProcessoPlanoSaude::FormShow() {
    TfrProcesso_Empresa_Padrao_VEK::FormShow();
    DlgInfOk(this, kInformacao);
}

bool TfrProcessoPlanoSaude::PodeIniciarProcesso() {
    if (!TfrProcesso_Empresa_Padrao_VEK::PodeIniciarProcesso()) return false;
    // A competence of 0 counts as not informed. It must be refused here, since SelectProcesso
    // passes the value straight on as the lower limit of the selection.
    if (edCompetenciaInicial->GetData_AnoMesBD() != 0) return true;
    DlgInfOk(this, "Você deve informar a competência inicial!");
    if (edCompetenciaInicial->CanFocus()) edCompetenciaInicial->SetFocus();
    return false;
}

void TfrProcessoPlanoSaude::InicioProcesso() {
    TfrProcesso_Empresa_Padrao_VEK::InicioProcesso();
    // Without this reset, a run that writes nothing would still report the success of an earlier
    // one.
    gravou_ = false;
}

void TfrProcessoPlanoSaude::SelectProcesso() {
    TfrProcesso_Empresa_Padrao_VEK::SelectProcesso();
    // Rows of one calculation have to come next to each other, because Processo closes a
    // calculation as soon as the key or type changes.
    entradas_->Select_ProcessoPlanoSaude(CondicaoEmpresas("BDCODEMP"), edCompetenciaInicial->GetData_AnoMesBD());
}

const std::vector<TfrProcessoPlanoSaude::TPlano>& TfrProcessoPlanoSaude::Planos(int empresa, int colaborador,
                                                                               int competencia) {
    // The cache holds the months of one company at a time. Moving to another company drops them,
    // and with them the vectors that earlier calls returned by reference.
    if (empresa != empresaPlanos_) {
        planosPorCompetencia_.clear();
        empresaPlanos_ = empresa;
    }
    auto [mes, novo] = planosPorCompetencia_.try_emplace(competencia);
    // The month is read for the whole company (employee 0) and split by employee, so later
    // employees of the same month cost no query. An empty result is cached too.
    if (novo) {
        planos_->Select_ProcessoPlanoSaude(empresa, 0, competencia);
        for (planos_->First(); !planos_->Eof(); planos_->Next()) {
            TPlano& p = mes->second[Inteiro(*planos_, "BDCODCOL")].emplace_back();
            p.dependente = Inteiro(*planos_, "BDCODDPN");
            p.plano = Texto(*planos_, "BDCODPLACONVSAU");
            p.operadora = Texto(*planos_, "BDCODOPERADORA");
            p.convenio = Texto(*planos_, "BDCODCONVENIO");
            p.razaoSocial = Texto(*planos_, "BDRAZAOSOCIAL");
            p.titMens = Inteiro(*planos_, "BDCODVERTITMENS");
            p.depMens = Inteiro(*planos_, "BDCODVERDEPMENS");
            p.titCop = Inteiro(*planos_, "BDCODVERTITCOP");
            p.depCop = Inteiro(*planos_, "BDCODVERDEPCOP");
            p.valorCopar = Valor(*planos_, "BDVALORCOPAR");
            p.valorPlano = Valor(*planos_, "BDVALORPLANO");
        }
        planos_->Close();
    }
    // An employee without plans gets this shared empty vector. A reference to a found vector
    // survives the loading of further months, since std::map leaves its nodes in place, so
    // Processo may keep a pointer to it.
    static const std::vector<TPlano> kNenhum;
    const auto it = mes->second.find(colaborador);
    return it == mes->second.end() ? kNenhum : it->second;
}

void TfrProcessoPlanoSaude::AdicionaItens(const std::vector<TPlano>& planos, int verba, Currency valor, bool tomador) {
    const std::string prefixo = tomador ? ". " : "";
    // The row's own value is registered for the verba once, before any plan row is compared with
    // it.
    lista_->SetValorVerba(verba, valor);
    for (const TPlano& p : planos) {
        const bool titular = p.dependente == 0;
        const std::string convenio = "; Operadora: " + p.operadora + "; Convênio: " + p.convenio + " - " + p.razaoSocial;
        // The key tells beneficiaries and plans apart: plan 12, operator 3, agreement 7 gives
        // ".12.3.7." for the holder and "2.12.3.7." for dependent 2.
        const std::string chave =
            (titular ? std::string() : std::to_string(p.dependente)) + "." + p.plano + "." + p.operadora + "." + p.convenio + ".";
        const std::string dependente = std::to_string(p.dependente);
        const std::string resto = p.plano + convenio;
        // The first of the agreement's verbas equal to the row's decides; a match for the other
        // kind of beneficiary adds nothing.
        if (verba == p.titMens) {
            // Monthly-fee items carry the payroll row's value plus the plan's price;
            // coparticipation items further down carry the plan row's own BDVALORCOPAR instead.
            if (titular) lista_->Add(verba, valor, chave, prefixo + "Titular; Mensalidade; Plano: " + resto, true, p.valorPlano);
        } else if (verba == p.depMens) {
            if (!titular)
                lista_->Add(verba, valor, chave, prefixo + "Dependente: " + dependente + "; Mensalidade; Plano: " + resto, true,
                            p.valorPlano);
        } else if (verba == p.titCop) {
            if (titular) lista_->Add(verba, p.valorCopar, chave, prefixo + "Titular; Coparticipação; Plano: " + resto, false);
        } else if (verba == p.depCop) {
            if (!titular)
                lista_->Add(verba, p.valorCopar, chave, prefixo + "Dependente: " + dependente + "; Coparticipacao; Plano: " + resto,
                            false);
        }
    }
}

// The calculation's earlier lines of its verbas go and its new lines come in one transaction.
void TfrProcessoPlanoSaude::GravaDetalhado(TCalculo& calculo) {
    const std::vector<TListaVerbasValOpSaudeCalculo::TVerba> verbas = lista_->Verbas();
    lista_->Clear();
    // Verbas to exclude are enough to go on: when no plan row matched, the earlier lines still
    // have to be deleted although no new ones replace them.
    if (calculo.verbasExcluidas.empty() && verbas.empty()) return;
    const int linhas =
        TGravacaoDetalhePlanoSaude::Grava(Servico<DbContext>(), calculo.tipo, calculo.chave, calculo.verbasExcluidas, verbas);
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
    const std::vector<TPlano>* planos = nullptr;
    // These positions index v and must follow the order of the names in kColunas.
    const size_t cEmpresa = 0, cColaborador = 1, cReferencia = 2, cOrdem = 3, cContrato = 4, cTipo = 5, cVerba = 6;
    try {
        for (entradas_->First(); !entradas_->Eof(); entradas_->Next()) {
            if (Cancelado()) break;
            static constexpr const char* kColunas[] = {"BDCODEMP", "BDCODCOL", "BDREFFN", "BDORDEM", "BDCODCONTTI", "BDTIPO", "BDCODVER"};
            int v[7];
            for (size_t i = 0; i < 7; ++i) v[i] = Inteiro(*entradas_, kColunas[i]);
            TVerbaDetalheMGR::TChave chave{v[cEmpresa], v[cColaborador], v[cReferencia], v[cOrdem], v[cContrato]};
            const int tipo = v[cTipo];
            const auto& a = aberto.chave;
            // Two rows of employee 15 in 202405 with orders 1 and 2 are the same month but not the
            // same calculation: the first is written and the second opened, while the plan pointer
            // stays.
            const bool mesmoMes = temAberto && a.empresa == chave.empresa && a.colaborador == chave.colaborador &&
                                  a.referencia == chave.referencia;
            const bool mesmoCalculo = mesmoMes && aberto.tipo == tipo && a.ordem == chave.ordem && a.contrato == chave.contrato;
            if (!mesmoCalculo) {
                // another taker or contract of the same employee and month keeps his plan rows
                if (!mesmoMes) planos = &Planos(chave.empresa, chave.colaborador, chave.referencia);
                // The finished calculation is written before lista_ and aberto are taken over by
                // the new one.
                if (temAberto && TVerbaDetalheMGR::TipoValido(aberto.tipo)) GravaDetalhado(aberto);
                lista_->Clear();
                aberto = TCalculo{chave, tipo, {}};
                temAberto = true;
            }
            // The verba is marked for exclusion even if AdicionaItens finds no match. An employee
            // without plan rows is left out altogether, so his earlier lines stay.
            if (!planos->empty() && TVerbaDetalheMGR::TipoValido(tipo)) {
                aberto.verbasExcluidas.insert(v[cVerba]);
                AdicionaItens(*planos, v[cVerba], Valor(*entradas_, "BDVALVFN"), chave.ordem > 0);
            }
            if (FStatus != nullptr) FStatus->Incrementa(0);
        }
        // The loop writes a calculation only when the next one starts, so the last is written
        // here. After a cancel it may be incomplete and is dropped, which keeps its old lines.
        if (temAberto && TVerbaDetalheMGR::TipoValido(aberto.tipo) && !Cancelado()) GravaDetalhado(aberto);
    } catch (...) {
        lista_.reset();
        // A failed read can leave a month in the cache half filled, and Planos would take it for
        // loaded in the next run.
        planosPorCompetencia_.clear();
        throw;
    }
    // Plans are read afresh in each run, so changes made to the agreements in between are seen.
    planosPorCompetencia_.clear();
    empresaPlanos_ = 0;
    lista_.reset();
    if (gravou_) DlgInfOk(this, "Processo realizado com sucesso!");
}

}  // namespace pm
