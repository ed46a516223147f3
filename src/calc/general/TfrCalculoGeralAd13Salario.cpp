#include "calc/general/TfrCalculoGeralAd13Salario.h"

#include <algorithm>

#include "platform/core/Texts.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_Ad13Salario.h"
#include "platform/paycontrols/decimo/TextoDuasParcelas.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {
namespace {

// A commit when the batch passes ten employees.
constexpr int kColaboradoresPorLote = 10;
constexpr int kTipoCalculoAd13 = 3;
enum TRecalcAtual { raNaoRecalcula = 0, raRecalcula = 1 };
enum TRecalcAnterior { rnNaoCalcula = 0, rnMaisUmCalculo = 1, rnExcluiAnterior = 2 };

std::string MesAno(int referencia) { return TReferencia_VEK(referencia).GetParseToStr(FmtMonthYear); }

TComboBox* Combo(TfrPadraoCalculo_Geral& tela, TWinControl* pai, const char* nome, std::initializer_list<const char*> itens) {
    auto* combo = tela.Add<TComboBox>(nome, pai);
    combo->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* item : itens) combo->Items().Add(item);
    combo->SetItemIndex(0);
    return combo;
}

}  // namespace

TfrCalculoGeralAd13Salario::TfrCalculoGeralAd13Salario(TComponent* owner) : TfrPadraoCalculo_Geral(owner) {
    SetName("frCalculoGeralAd13Salario");
    SetCaption("Cálculo de adiantamento de 13º Salário geral");
    edReferencia->OnExit = Method(this, &TfrCalculoGeralAd13Salario::edReferenciaExit);
    lbProporc = Add<TLabel>("lbProporc");
    lbProporc->SetCaption("Proporcionalidade:");
    cbProporc = Combo(*this, this, "cbProporc",
                      {"Até o mês atual", "Até dezembro", "Até dezembro. Para admitidos após 17/01 até mês atual"});
    lbPerc = Add<TLabel>("lbPerc");
    lbPerc->SetCaption("Percentual (%):");
    edPerc = Add<TEdit_Numerico_Padrao_VEK>("edPerc");
    edPerc->SetDigitos(3);
    edPerc->SetDecimais(2);
    edPerc->SetAceitaNegativo(false);
    edPerc->SetValor(Currency::FromInteger(50));
    lbAtual = Add<TLabel>("lbAtual", gbcFiltrosCalculo);
    lbAtual->SetCaption("Competência atual:");
    cbRecalcCompAtual = Combo(*this, gbcFiltrosCalculo, "cbRecalcCompAtual", {"Não recalcula", "Recalcula"});
    lbAnterior = Add<TLabel>("lbAnterior", gbcFiltrosCalculo);
    lbAnterior->SetCaption("Competência anterior:");
    cbRecalcCompAnterior =
        Combo(*this, gbcFiltrosCalculo, "cbRecalcCompAnterior",
              {"Não calcula", "Calcula e grava na competência atual, gerando mais de um cálculo",
               "Calcula e grava na competência atual, excluindo a competência anterior"});
    FPedeSenhaAdm = true;
}

TfrCalculoGeralAd13Salario::~TfrCalculoGeralAd13Salario() = default;

bool TfrCalculoGeralAd13Salario::MesDoAdiantamento() const {
    const int mes = GetReferenciaBloqueio() % 100;
    return mes >= 2 && mes <= 11;
}

void TfrCalculoGeralAd13Salario::edReferenciaExit(TObject*) {
    if (edReferencia->GetExitAcima() || GetReferenciaBloqueio() == 0) return;
    spOK->SetEnabled(MesDoAdiantamento());
    if (MesDoAdiantamento()) return;
    if (edReferencia->CanFocus()) edReferencia->SetFocus();
    DlgInfOk(this, kTextoDuasParcelas);
}

TCalculo& TfrCalculoGeralAd13Salario::Cursor() { return *motor_; }

bool TfrCalculoGeralAd13Salario::PodeIniciarProcesso() {
    if (!TfrPadraoCalculo_Geral::PodeIniciarProcesso()) return false;
    if (!MesDoAdiantamento()) {
        if (edReferencia->CanFocus()) edReferencia->SetFocus();
        DlgInfOk(this, kTextoDuasParcelas);
        return false;
    }
    if (RecusaBloqueioEmpresaDigitada()) return false;
    return true;
}

void TfrCalculoGeralAd13Salario::InicioProcesso() {
    TfrPadraoCalculo_Geral::InicioProcesso();
    empresas_.clear();
    lote_.clear();
    substituidos_.clear();
    colaboradoresSubstituidos_.clear();
    naoGravados_.clear();
    FListaCol.clear();
    decimosNoAno_ = false;
}

void TfrCalculoGeralAd13Salario::CreateDAO() {
    TfrPadraoCalculo_Geral::CreateDAO();
    if (motor_) return;
    motor_ = TCalculo_Ad13Salario::Create(Servico<DbContext>(), this, "dmRHEmpresaConsulta", "tbColCon_RH",
                                          "KPX_EMP_TCOLCON", 0, 0);
    motor_->pGravaCalculo(false);
    motor_->SetInconsistencia(inconsistenciasCalc_);
}

void TfrCalculoGeralAd13Salario::SelectProcesso() {
    TfrPadraoCalculo_Geral::SelectProcesso();
    TParCalculo par;
    par.wFiltraRescisoes = ckCalcularDemitidos->Checked() ? 2 : 3;
    par.wFiltraTransferencias = ckCalcularTransferidos->Checked() ? 0 : 3;
    par.wFiltraFerias = ckCalcularFerias->Checked() ? 0 : 1;
    par.wFiltraSituacoes = ckCalcularSituacoes->Checked() ? 0 : 1;
    par.wRecalcula = true;
    par.wIntermitentes = 1;
    motor_->FreeCalc();
    motor_->InicializaProcessoConciliado();
    motor_->SetTipoProporcionalidadeAd13(static_cast<TProporcAd13>(std::max(0, cbProporc->ItemIndex())));
    motor_->SetPercentual(edPerc->GetValor());
    inconsistenciasCalc_.Clear();
    SelecionaColaboradores(*motor_, tabelas_, par);
    CopiaInconsistencias(inconsistenciasCalc_, 0, 0);
    FCodEmp = motor_->Eof() ? 0 : motor_->GetCodEmp();
    FLogEventCalc->InicializaVariaveis(true);
    FI = 0;
}

const TfrCalculoGeralAd13Salario::DadosEmpresa& TfrCalculoGeralAd13Salario::Empresa(int empresa) {
    auto existente = empresas_.find(empresa);
    if (existente != empresas_.end()) return existente->second;
    const int referencia = GetReferenciaBloqueio();
    const int ano = referencia / 100;
    DbContext& db = Servico<DbContext>();
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    DadosEmpresa dados;
    const DbRows situacao = leitura.Query(
        "select first 1 BDSITEMP from TEMPRESAS_REF where BDCODEMP = ? and BDREFEMP <= ? order by BDREFEMP desc",
        {empresa, referencia});
    dados.inativa = !situacao.rows.empty() && situacao.rows.front()[0].AsString() == "TRUE";
    for (const DbRow& a : leitura.Query("select BDCODCOL, BDREFA13, coalesce(BDCALCFERA13, 'FALSE'), coalesce(BDORIGCALC13, 0), "
                                        "coalesce(BDIDDEMONSTRATIVO, '') from KPXF_EMP_TA13SAL where BDCODEMP = ? and "
                                        "BDREFA13 between ? and ? order by BDCODCOL, BDREFA13",
                                        {empresa, ano * 100 + 1, ano * 100 + 12})
                              .rows)
        dados.adiantamentos[a[0].AsInt32()].push_back(
            {a[1].AsInt32(), ToUpper(a[2].AsString()) == "TRUE", a[3].AsInt32() == 1, a[4].AsString()});
    for (const DbRow& d : leitura.Query("select BDCODCOL, coalesce(extract(year from BDDATAPGTO13) * 100 + "
                                        "extract(month from BDDATAPGTO13), BDREF13) from KPXF_EMP_T13SAL where "
                                        "BDCODEMP = ? and BDREF13 = ?",
                                        {empresa, ano * 100 + 12})
                              .rows)
        dados.decimos[d[0].AsInt32()] = d[1].AsInt32();
    leitura.Commit();
    return empresas_.emplace(empresa, std::move(dados)).first->second;
}

bool TfrCalculoGeralAd13Salario::Decide(int empresa, int colaborador, const std::string& quem, TAdiantamento& substituido) {
    const int referencia = GetReferenciaBloqueio();
    const DadosEmpresa& dados = Empresa(empresa);
    const std::string codigos = "Empresa: " + std::to_string(empresa) + ". Colaborador: " + std::to_string(colaborador);
    auto nota = [&](const std::string& texto) { Ocorrencia(TTipoInconsistencia::Informativo, texto, texto); };
    const auto decimo = dados.decimos.find(colaborador);
    if (decimo != dados.decimos.end()) {
        if (decimo->second < referencia) {
            nota("Esse colaborador/contribuinte já possui 13º salário calculado em " + MesAno(decimo->second) + ". " + quem);
            return false;
        }
        // the advance changes the 13th stored: it is to be calculated again
        decimosNoAno_ = true;
    }
    const auto adiantamentos = dados.adiantamentos.find(colaborador);
    if (adiantamentos == dados.adiantamentos.end()) return true;
    const TAdiantamento* atual = nullptr;
    const TAdiantamento* anterior = nullptr;
    for (const TAdiantamento& a : adiantamentos->second) {
        if (a.referencia > referencia) {
            nota((a.daRais ? "Colaborador com valor do adiantamento de 13º salário gravado em uma ficha Rais de uma "
                             "competência posterior à competência atual. Competência atual: " +
                                 CompetenciaTexto() + ". Competência da ficha Rais: "
                           : "Colaborador com cálculo de adiantamento de 13º salário posterior à competência atual. "
                             "Competência atual: " +
                                 CompetenciaTexto() + ". Competência do cálculo: ") +
                 MesAno(a.referencia) + ". " + codigos);
            return false;
        }
        if (a.referencia == referencia) atual = &a;
        else anterior = &a;
    }
    if (atual != nullptr) return cbRecalcCompAtual->ItemIndex() == raRecalcula && !atual->pagoFerias;
    switch (cbRecalcCompAnterior->ItemIndex()) {
        case rnMaisUmCalculo: return true;
        case rnExcluiAnterior:
            if (anterior->pagoFerias) return false;
            if (pm::TemBloqueioDeLancamentos(Servico<DbContext>(), empresa, anterior->referencia, GetFormularioBloqueio(),
                                             Host().Usuario().codigo)) {
                Ocorrencia(TTipoInconsistencia::Atencao,
                           "O cálculo de adiantamento de 13º salário não pode ser excluído, por que a empresa possui "
                           "bloqueio para lançamentos contábeis, na competência: " +
                               MesAno(anterior->referencia) + ". " + codigos,
                           "O cálculo de adiantamento de 13º salário não pode ser excluído, por que a empresa possui "
                           "bloqueio para lançamentos contábeis, na competência: " +
                               MesAno(anterior->referencia) + ". " + codigos);
                return false;
            }
            substituido = *anterior;
            return true;
        default:
            if (anterior->daRais)
                nota(codigos + ". Colaborador com valor de adiantamento de 13º salário gravado na ficha de Rais. "
                               "Competência: " +
                     MesAno(anterior->referencia));
            return false;
    }
}

void TfrCalculoGeralAd13Salario::Processo() {
    TfrPadraoCalculo_Geral::Processo();
    const int empresa = motor_->GetCodEmp();
    const int colaborador = motor_->GetCodCol();
    const std::string quem =
        "Empresa: " + E5(empresa) + ". Colaborador: " + C6(colaborador, motor_->GetContrato().GetNomCol()) + ".";
    try {
        // A company chosen alone is calculated even when inactive.
        if (Empresa(empresa).inativa && !SelecaoUnica(edCODEMP)) return;
        if (!EmpresaLiberada(empresa)) return;
        // a partner or self-employed contributor has no 13th salary
        if (motor_->GetContrato().GetContribuinte() != 0) return;
        if (!PodeCalcularColaboradorAtual(empresa, colaborador, true)) return;
        TAdiantamento substituido;
        if (!Decide(empresa, colaborador, quem, substituido)) return;
        if ((FI > kColaboradoresPorLote || empresa != FCodEmp) && !Grava()) return;
        if (empresa != FCodEmp) {
            LogEmpresa();
            FCodEmp = empresa;
        }
        if (FStatus != nullptr) FStatus->SetTexto(0, quem);
        const int pendentesAntes = motor_->Pendentes();
        motor_->SetReferenciaSubstituida(substituido.referencia);
        motor_->Execute();
        CopiaInconsistencias(inconsistenciasCalc_, empresa, colaborador);
        if (motor_->Pendentes() > pendentesAntes) {
            lote_.push_back(colaborador);
            if (substituido.referencia != 0) {
                substituidos_.push_back(substituido);
                colaboradoresSubstituidos_.push_back(colaborador);
            }
            ++FI;
        } else {
            naoGravados_.push_back(std::to_string(empresa) + "/" + std::to_string(colaborador));
        }
    } catch (const std::exception& erro) {
        motor_->RollbackColaborador(empresa, colaborador);
        inconsistenciasCalc_.Clear();
        naoGravados_.push_back(std::to_string(empresa) + "/" + std::to_string(colaborador));
        Inconsistencias->Add_Erro("Erro no cálculo do adiantamento de 13º salário (" + std::string(Trim(erro.what())) +
                                  "). " + quem);
    }
}

bool TfrCalculoGeralAd13Salario::Grava() {
    if (lote_.empty()) return true;
    const std::vector<int> lote = std::move(lote_);
    const std::vector<TAdiantamento> substituidos = std::move(substituidos_);
    const std::vector<int> deQuem = std::move(colaboradoresSubstituidos_);
    lote_.clear();
    substituidos_.clear();
    colaboradoresSubstituidos_.clear();
    try {
        // the replaced advances are deleted by the commit; their statements sent are excluded with them
        motor_->CommitCalculo([&](Transaction& transacao) {
            for (size_t i = 0; i < substituidos.size(); ++i) {
                if (substituidos[i].idDemonstrativo.empty()) continue;
                ExcluiRemuneracao(transacao, FCodEmp, deQuem[i], substituidos[i].idDemonstrativo, kTipoCalculoAd13,
                                  substituidos[i].referencia);
            }
        });
    } catch (const std::exception& erro) {
        LoteRecusado(*motor_, FCodEmp, lote, naoGravados_, "adiantamento de 13º salário", erro);
        return false;
    }
    FListaCol.insert(FListaCol.end(), lote.begin(), lote.end());
    FI = 0;
    motor_->PrepareGravacao();
    return true;
}

void TfrCalculoGeralAd13Salario::LogEmpresa() {
    LogCalculoEmpresa("Cálculo geral adiantamento de 13º salário", FCodEmp, FListaCol, LinhasLogExclusao());
}

void TfrCalculoGeralAd13Salario::FimProcesso() {
    std::string aviso;
    if (decimosNoAno_)
        aviso = "Os valores de adiantamento de 13º influenciam no cálculo de 13º salário.\r^Foram encontrados "
                "cálculos de 13º salário na competência atual ou competências posteriores.\r\r^Não se esqueça de "
                "recalcular o 13º salário.";
    EncerraCalculoEmLotes(motor_.get(), FCodEmp, lote_, naoGravados_, [this] { Grava(); }, [this] { LogEmpresa(); }, aviso);
}

std::vector<std::string> TfrCalculoGeralAd13Salario::LinhasLogExclusao() const {
    std::vector<std::string> linhas{"[FILTROS]", lbAtual->Caption() + " " + cbRecalcCompAtual->Text(),
                                    lbAnterior->Caption() + " " + cbRecalcCompAnterior->Text()};
    for (const TCheckBox* ck : {ckCalcularDemitidos, ckCalcularTransferidos, ckCalcularFerias, ckCalcularSituacoes})
        linhas.push_back(ck->Caption() + (ck->Checked() ? " Sim" : " Não"));
    return linhas;
}

// The advances of the competence the filters select, but those paid with the vacation: each
// deleted, then its statement sent to eSocial excluded, in the deletion's transaction.
void TfrCalculoGeralAd13Salario::ExcluiEmpresa(Transaction& transacao, int empresa) {
    const int referencia = GetReferenciaBloqueio();
    std::string sql = "select BDCODCOL, coalesce(BDIDDEMONSTRATIVO, '') from KPXF_EMP_TA13SAL where BDCODEMP = ? and "
                      "BDREFA13 = ? and upper(coalesce(BDCALCFERA13, 'FALSE')) <> 'TRUE'";
    DbParams params{empresa, referencia};
    FiltraColaboradoresSelecionados(sql, params);
    for (const DbRow& a : transacao.Query(sql, params).rows) {
        const int colaborador = a[0].AsInt32();
        TCalculo_Ad13Salario::ExcluiCalc(transacao, empresa, colaborador, referencia);
        if (a[1].AsString().empty()) continue;
        ExcluiRemuneracao(transacao, empresa, colaborador, a[1].AsString(), kTipoCalculoAd13, referencia);
    }
}

}  // namespace pm
