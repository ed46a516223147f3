#include "calc/general/TfrCalculoGeral13Salario.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Filter.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TRateioCalculo13.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {
namespace {

// Before the 32nd employee since the last commit.
constexpr int kColaboradoresPorLote = 30;
constexpr int kTipoCalculo13 = 4;
// What "Calculadas:" does with an employee whose 13th of the year is stored.
enum TRecalculo13Salario { rc13NaoRecalcula = 0, rc13MesmaCompetencia = 1, rc13Sempre = 2 };
const char* const kRecalculo[] = {"Não recalcular", "Recalcular as da competência", "Recalcular todas"};

const char* const kDezembro =
    "O cálculo de 13º salário integral deverá ser realizado na competência de dezembro e pago até dia 20, conforme os "
    "artigos 1º da Lei 4.090 de 1962 e 1º da Lei 4.749 de 1965 vigentes na legislação.";

}  // namespace

TfrCalculoGeral13Salario::TfrCalculoGeral13Salario(TComponent* owner) : TfrPadraoCalculo_Geral(owner) {
    SetName("frCalculoGeral13Salario");
    SetCaption("Cálculo de 13º salário geral");
    edReferencia->OnExit = Method(this, &TfrCalculoGeral13Salario::edReferenciaExit);
    lbRecalcula = Add<TLabel>("lbRecalcula", gbcFiltrosCalculo);
    lbRecalcula->SetCaption("Calculadas:");
    cbRecalcula = Add<TComboBox>("cbRecalcula", gbcFiltrosCalculo);
    for (const char* texto : kRecalculo) cbRecalcula->Items().Add(texto);
    cbRecalcula->SetItemIndex(rc13NaoRecalcula);
    FPedeSenhaAdm = true;
}

TfrCalculoGeral13Salario::~TfrCalculoGeral13Salario() = default;

void TfrCalculoGeral13Salario::edReferenciaExit(TObject*) {
    if (edReferencia->GetExitAcima() || GetReferenciaBloqueio() == 0 || GetReferenciaBloqueio() % 100 == 12) return;
    if (edReferencia->CanFocus()) edReferencia->SetFocus();
    DlgInfOk(this, kDezembro);
}

TCalculo& TfrCalculoGeral13Salario::Cursor() { return *motor_; }

bool TfrCalculoGeral13Salario::PodeIniciarProcesso() {
    if (!TfrPadraoCalculo_Geral::PodeIniciarProcesso()) return false;
    if (GetReferenciaBloqueio() % 100 != 12) {
        DlgInfOk(this, kDezembro);
        return false;
    }
    if (RecusaBloqueioEmpresaDigitada("e os encerramentos de exercício")) return false;
    return true;
}

void TfrCalculoGeral13Salario::InicioProcesso() {
    TfrPadraoCalculo_Geral::InicioProcesso();
    empresas_.clear();
    lote_.clear();
    naoGravados_.clear();
    FListaCol.clear();
    adiantamentosPosteriores_ = false;
}

void TfrCalculoGeral13Salario::CreateDAO() {
    TfrPadraoCalculo_Geral::CreateDAO();
    if (motor_) return;
    motor_ = TCalculo_13Salario::Create(Servico<DbContext>(), this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON",
                                        0, 0);
    motor_->pGravaCalculo(false);
    motor_->SetInconsistencia(inconsistenciasCalc_);
}

TParCalculo TfrCalculoGeral13Salario::Parametros() const {
    TParCalculo par;
    par.wFiltraRescisoes = ckCalcularDemitidos->Checked() ? 100 : 3;
    par.wFiltraTransferencias = ckCalcularTransferidos->Checked() ? 0 : 3;
    par.wFiltraFerias = ckCalcularFerias->Checked() ? 0 : 1;
    par.wFiltraSituacoes = ckCalcularSituacoes->Checked() ? 0 : 1;
    par.wFiltra13Salario = 0;
    par.wFiltraFolhaNormal = 0;
    par.wRecalcula = true;
    par.wIntermitentes = 1;
    return par;
}

void TfrCalculoGeral13Salario::SelectProcesso() {
    TfrPadraoCalculo_Geral::SelectProcesso();
    TParCalculo par = Parametros();
    motor_->FreeCalc();
    motor_->InicializaProcessoConciliado();
    inconsistenciasCalc_.Clear();
    SelecionaColaboradores(*motor_, tabelas_, par);
    CopiaInconsistencias(inconsistenciasCalc_, 0, 0);
    FCodEmp = motor_->Eof() ? 0 : motor_->GetCodEmp();
    FLogEventCalc->InicializaVariaveis(true);
    FI = 0;
}

const TfrCalculoGeral13Salario::DadosEmpresa& TfrCalculoGeral13Salario::Empresa(int empresa) {
    auto existente = empresas_.find(empresa);
    if (existente != empresas_.end()) return existente->second;
    const int referencia = GetReferenciaBloqueio();
    const int chave = TReferencia_VEK(referencia).GetChave13Salario();
    DbContext& db = Servico<DbContext>();
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    DadosEmpresa dados;
    const DbRows situacao = leitura.Query(
        "select first 1 BDSITEMP from TEMPRESAS_REF where BDCODEMP = ? and BDREFEMP <= ? order by BDREFEMP desc",
        {empresa, referencia});
    dados.inativa = !situacao.rows.empty() && situacao.rows.front()[0].AsString() == "TRUE";
    for (const DbRow& g : leitura.Query("select BDCODCOL, BDREF13, BDDATAPGTO13 from KPXF_EMP_T13SAL where BDCODEMP = ? and "
                                        "BDREF13 = ?",
                                        {empresa, chave})
                              .rows)
        dados.gravados[g[0].AsInt32()] = g[2].IsNull() ? g[1].AsInt32() : g[2].AsDate().GetAnoMes();
    for (const DbRow& c : leitura.Query("select distinct BDCODCOL from KPXF_EMP_TC13SAL where BDCODEMP = ? and BDREF13 = ?",
                                        {empresa, chave})
                              .rows)
        dados.complementos.insert(c[0].AsInt32());
    for (const DbRow& a : leitura.Query("select distinct BDCODCOL from KPXF_EMP_TA13SAL where BDCODEMP = ? and BDREFA13 > ? "
                                        "and BDREFA13 <= ?",
                                        {empresa, referencia, chave})
                              .rows)
        dados.adiantamentosPosteriores.insert(a[0].AsInt32());
    for (const DbRow& f : leitura.Query("select distinct BDCODCOL, BDREFFRAIS from KPXF_EMP_TFICHARAIS where BDCODEMP = ? and "
                                        "BDREFFRAIS between ? and ? and coalesce(BD13FRAIS, 0) <> 0",
                                        {empresa, chave - 11, chave})
                              .rows)
        dados.fichaRais[f[0].AsInt32()].insert(f[1].AsInt32());
    leitura.Commit();
    return empresas_.emplace(empresa, std::move(dados)).first->second;
}

bool TfrCalculoGeral13Salario::PodeCalcular(int empresa, int colaborador, const std::string& quem) {
    if (!PodeCalcularColaboradorAtual(empresa, colaborador, true)) return false;
    const DadosEmpresa& dados = Empresa(empresa);
    // Told, never thrown: an unattended run goes on with the next employee.
    if (dados.complementos.count(colaborador)) {
        Ocorrencia(TTipoInconsistencia::Informativo, "Colaborador com cálculo de complemento de 13º salário gravado. " + quem,
                   "Colaborador com cálculo de complemento de 13º salário gravado. " + quem);
        return false;
    }
    if (dados.adiantamentosPosteriores.count(colaborador)) {
        adiantamentosPosteriores_ = true;
        return false;
    }
    const int escolha = cbRecalcula->ItemIndex();
    const auto recalcula = [&](bool daCompetencia) {
        return escolha == rc13Sempre || (escolha == rc13MesmaCompetencia && daCompetencia);
    };
    if (const auto gravado = dados.gravados.find(colaborador); gravado != dados.gravados.end())
        return recalcula(gravado->second == GetReferenciaBloqueio());
    // 13th-salary values typed into the RAIS sheet stand for a 13th paid outside the module.
    const auto ficha = dados.fichaRais.find(colaborador);
    if (ficha == dados.fichaRais.end() || recalcula(ficha->second.count(GetReferenciaBloqueio()) > 0)) return true;
    const std::string texto = "Colaborador possui valor de 13º salário na ficha de Rais. Empresa: " + std::to_string(empresa) +
                              ". Colaborador: " + std::to_string(colaborador);
    Ocorrencia(TTipoInconsistencia::Informativo, texto, texto);
    return false;
}

void TfrCalculoGeral13Salario::Processo() {
    TfrPadraoCalculo_Geral::Processo();
    const int empresa = motor_->GetCodEmp();
    const int colaborador = motor_->GetCodCol();
    const std::string quem = "Empresa: " + E5(empresa) + ". Colaborador: " + C6(colaborador, motor_->GetContrato().GetNomCol()) + ".";
    try {
        // A company chosen alone is calculated even when inactive.
        if (Empresa(empresa).inativa && !SelecaoUnica(edCODEMP)) return;
        if (!EmpresaLiberada(empresa)) return;
        // a partner or self-employed contributor has no 13th salary
        if (motor_->GetContrato().GetContribuinte() != 0) return;
        if (!PodeCalcular(empresa, colaborador, quem)) return;
        if ((FI > kColaboradoresPorLote || empresa != FCodEmp) && !Grava()) return;
        if (empresa != FCodEmp) {
            LogEmpresa();
            FCodEmp = empresa;
        }
        if (FStatus != nullptr) FStatus->SetTexto(0, quem);
        const int pendentesAntes = motor_->Pendentes();
        motor_->Execute();
        CopiaInconsistencias(inconsistenciasCalc_, empresa, colaborador);
        if (motor_->Pendentes() > pendentesAntes) {
            lote_.push_back(colaborador);
            ++FI;
        } else {
            naoGravados_.push_back(std::to_string(empresa) + "/" + std::to_string(colaborador));
        }
    } catch (const std::exception& erro) {
        motor_->RollbackColaborador(empresa, colaborador);
        inconsistenciasCalc_.Clear();
        naoGravados_.push_back(std::to_string(empresa) + "/" + std::to_string(colaborador));
        Inconsistencias->Add_Erro("Erro no cálculo do 13º salário (" + std::string(Trim(erro.what())) + "). " + quem);
    }
}

bool TfrCalculoGeral13Salario::Grava() {
    if (lote_.empty()) return true;
    const std::vector<int> lote = std::move(lote_);
    lote_.clear();
    try {
        motor_->CommitCalculo([&](Transaction& transacao) {
            TRateioCalculo13 rateio(Servico<DbContext>());
            rateio.FVerificaTempo = TTipoControleExiste::tceExecutarRateio;
            std::vector<DbValue> codigos(lote.begin(), lote.end());
            rateio.CalculaRateio(transacao, Filter().Where("BDCODEMP", FCodEmp), Filter().WhereIn("BDCODCOL", codigos),
                                 GetReferenciaBloqueio());
        });
    } catch (const std::exception& erro) {
        LoteRecusado(*motor_, FCodEmp, lote, naoGravados_, "13º salário", erro);
        return false;
    }
    FListaCol.insert(FListaCol.end(), lote.begin(), lote.end());
    FI = 0;
    motor_->PrepareGravacao();
    return true;
}

void TfrCalculoGeral13Salario::LogEmpresa() { LogCalculoEmpresa("Cálculo geral 13º salário", FCodEmp, FListaCol); }

void TfrCalculoGeral13Salario::FimProcesso() {
    std::string aviso;
    if (adiantamentosPosteriores_)
        aviso = "Foram encontrados cálculos de adiantamento de 13º salário em competências posteriores.\r^Os "
                "colaboradores/contribuintes que possuem cálculo de adiantamento de 13º salário posterior a "
                "competência, não foram calculados.";
    EncerraCalculoEmLotes(motor_.get(), FCodEmp, lote_, naoGravados_, [this] { Grava(); }, [this] { LogEmpresa(); }, aviso);
}

std::vector<std::string> TfrCalculoGeral13Salario::LinhasLogExclusao() const {
    std::vector<std::string> linhas{lbRecalcula->Caption() + " " + cbRecalcula->Text()};
    for (const TCheckBox* ck : {ckCalcularDemitidos, ckCalcularTransferidos, ckCalcularFerias, ckCalcularSituacoes})
        linhas.push_back(ck->Caption() + (ck->Checked() ? " Sim" : " Não"));
    return linhas;
}

TParCalculo TfrCalculoGeral13Salario::ParametrosExclusao() const {
    TParCalculo par = Parametros();
    par.wFiltraRescisoes = ckCalcularDemitidos->Checked() ? 2 : 3;
    par.wRecalcula = false;
    return par;
}

void TfrCalculoGeral13Salario::ExcluiEmpresa(Transaction& transacao, int empresa) {
    const TReferencia_VEK competencia(GetReferenciaBloqueio());
    // Whom the filters take, as the run would select them (union, class, function, cost centre too).
    auto selecao = TCalculo_13Salario::Create(Servico<DbContext>(), this, "dmRHEmpresaConsulta", "tbColCon_RH",
                                              "KPX_EMP_TCOLCON", 0, 0);
    TParCalculo par = ParametrosExclusao();
    for (int colaborador : ColaboradoresFiltrados(*selecao, empresa, par)) {
        const DbRows gravado = transacao.Query("select BDIDDEMONSTRATIVO, BDDATAPGTO13 from KPXF_EMP_T13SAL where BDCODEMP = ? "
                                               "and BDCODCOL = ? and BDREF13 = ?",
                                               {empresa, colaborador, competencia.GetChave13Salario()});
        if (gravado.rows.empty()) continue;
        const DbRow& g = gravado.rows.front();
        if (!g[0].IsNull() && !Trim(g[0].AsString()).empty()) {
            // The remuneration statement sent for it is excluded with it.
            ExcluiRemuneracao(transacao, empresa, colaborador, std::string(Trim(g[0].AsString())), kTipoCalculo13,
                              g[1].IsNull() ? competencia.GetAnoMesDB() : g[1].AsDate().GetAnoMes());
        }
        TCalculo_13Salario::ExcluiCalc(transacao, empresa, colaborador, competencia.GetAnoMesDB());
    }
}

}  // namespace pm
