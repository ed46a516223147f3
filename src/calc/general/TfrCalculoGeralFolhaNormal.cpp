#include "calc/general/TfrCalculoGeralFolhaNormal.h"

#include "calc/general/TFiltrosCalculoGeral.h"

#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/paycontrols/calculo/TRateioFolhaNormal.h"
#include "platform/paycontrols/forms/TDadosInconsFolha.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/vekcontrols2/TevtDesligZorel.h"
#include "platform/vekcontrols2/TevtExclusaoZorel.h"
#include "platform/vekcontrols2/TevtTSVTerminoZorel.h"
#include "platform/vekcontrols2/TipoEventoESocial.h"

namespace pm {

namespace {

// Before the 32nd employee since the last commit.
constexpr int kColaboradoresPorLote = 30;

void Junta(std::string& lista, int codigo) { lista += (lista.empty() ? "" : ", ") + std::to_string(codigo); }

std::set<int> Codigos(Transaction& leitura, const std::string& sql, const DbParams& params) {
    std::set<int> codigos;
    for (const DbRow& linha : leitura.Query(sql, params).rows) codigos.insert(linha[0].AsInt32());
    return codigos;
}

}  // namespace

TfrCalculoGeralFolhaNormal::TfrCalculoGeralFolhaNormal(TComponent* owner) : TfrPadraoCalculo_Geral(owner) {
    SetName("frCalculoGeralFolhaNormal");
    SetCaption("Cálculo da folha normal geral");
    edReferencia->OnExit = Method(this, &TfrCalculoGeralFolhaNormal::edReferenciaValidar);
    ckRecalculaFolhas = AddFiltroCalculo("ckRecalculaFolhas", "Recalcula folhas já gravadas no mês", false);
    ckRecalculaFolhas->OnClick = Method(this, &TfrCalculoGeralFolhaNormal::ckRecalculaFolhasClick);
    ckIndivFgts = AddFiltroCalculo("ckIndivFgts", "Individualização do FGTS", false);
    ckManterVerbas = AddFiltroCalculo("ckManterVerbas", "Manter verbas", false);
    ckManterVerbas->SetHint("Faz o cálculo usando somente as verbas que já estão no cálculo. Matém valores de verbas congeladas");
    ckManterVerbas->SetEnabled(false);
    FPedeSenhaAdm = true;
    inconsistenciasEventos_ = Create<TInconsistencias_VEK>(this);
}

TfrCalculoGeralFolhaNormal::~TfrCalculoGeralFolhaNormal() = default;

TFiltrosCalculoGeral TfrCalculoGeralFolhaNormal::Filtros() const {
    return {gbcFiltrosCalculo, ckCalcularDemitidos, ckCalcularTransferidos, ckCalcularFerias, ckCalcularSituacoes,
            ckRecalculaFolhas};
}

std::unique_ptr<TCalculo_FolhaNormal> TfrCalculoGeralFolhaNormal::CriaMotor() {
    return TCalculo_FolhaNormal::Create(Servico<DbContext>(), this, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON",
                                        0, 0);
}

// The FGTS individualisation is not made from this screen: whatever was typed, the option goes.
void TfrCalculoGeralFolhaNormal::edReferenciaValidar(TObject*) {
    ckIndivFgts->SetChecked(false);
    ckIndivFgts->SetVisible(false);
}

void TfrCalculoGeralFolhaNormal::ckRecalculaFolhasClick(TObject*) {
    ckManterVerbas->SetEnabled(ckRecalculaFolhas->Checked());
    if (!ckRecalculaFolhas->Checked()) ckManterVerbas->SetChecked(false);
}

TCalculo& TfrCalculoGeralFolhaNormal::Cursor() { return *motor_; }

void TfrCalculoGeralFolhaNormal::InicioProcesso() {
    TfrPadraoCalculo_Geral::InicioProcesso();
    FContaCalculos = 0;
    FListaColExportar.clear();
    empresas_.clear();
    lote_.clear();
    naoGravados_.clear();
    interrompidoEm_.clear();
}

void TfrCalculoGeralFolhaNormal::CreateDAO() {
    TfrPadraoCalculo_Geral::CreateDAO();
    if (motor_) return;
    motor_ = CriaMotor();
    motor_->pGravaCalculo(false);
    motor_->SetInconsistencia(inconsistenciasCalc_);
}

TParCalculo TfrCalculoGeralFolhaNormal::Parametros() const {
    TParCalculo par;
    Filtros().Aplica(par);
    par.wFiltra13Salario = 0;
    par.wFiltraFolhaNormal = 0;
    par.wIntermitentes = 1;
    return par;
}

void TfrCalculoGeralFolhaNormal::SelectProcesso() {
    TfrPadraoCalculo_Geral::SelectProcesso();
    TParCalculo par = Parametros();
    par.wRecalcula = (SelecaoUnica(edCODCOL) && !Automatico()) || ckRecalculaFolhas->Checked();
    motor_->FreeCalc();
    motor_->InicializaProcessoConciliado();
    inconsistenciasCalc_.Clear();
    SelecionaColaboradores(*motor_, tabelas_, par);
    CopiaInconsistencias(inconsistenciasCalc_, 0, 0);
    FCodEmp = motor_->Eof() ? 0 : motor_->GetCodEmp();
    FLogEventCalc->InicializaVariaveis(true);
    FI = 0;
    FListaCol.clear();
}

const TfrCalculoGeralFolhaNormal::DadosEmpresa& TfrCalculoGeralFolhaNormal::Empresa(int empresa) {
    auto existente = empresas_.find(empresa);
    if (existente != empresas_.end()) return existente->second;
    // Read once per company of the run: the run never asks the database per employee for them.
    const int referencia = GetReferenciaBloqueio();
    DbContext& db = Servico<DbContext>();
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    DadosEmpresa dados;
    const DbRows situacao = leitura.Query(
        "select first 1 BDSITEMP from TEMPRESAS_REF where BDCODEMP = ? and BDREFEMP <= ? order by BDREFEMP desc",
        {empresa, referencia});
    dados.inativa = !situacao.rows.empty() && situacao.rows.front()[0].AsString() == "TRUE";
    dados.armazenados =
        Codigos(leitura, "select BDCODCOL from KPXF_EMP_TFOLHANORMAL where BDCODEMP = ? and BDREFFN = ?", {empresa, referencia});
    dados.complementares =
        Codigos(leitura, "select distinct BDCODCOL from KPXF_EMP_TFOLHACOMP where BDCODEMP = ? and BDREFFN = ?",
                {empresa, referencia});
    dados.multiplosVinculos =
        Codigos(leitura, "select distinct BDCODCOL from KPXF_EMP_TCOLCON_MVINC where BDCODEMP = ? and BDCODCOLVINC > 0",
                {empresa});
    if (ckManterVerbas->Checked()) {
        // Through the month's headers: the verbas' key has the employee before the month.
        for (const DbRow& v : leitura.Query("select V.BDCODCOL, V.BDCODVER, V.BDREFVFN, V.BDREFAUXVFN, V.BDVALVFN from "
                                            "KPXF_EMP_TFOLHANORMAL F join KPXF_EMP_TVERBAFN V on V.BDCODEMP = F.BDCODEMP "
                                            "and V.BDCODCOL = F.BDCODCOL and V.BDREFFN = F.BDREFFN where F.BDCODEMP = ? "
                                            "and F.BDREFFN = ? order by V.BDCODCOL, V.BDCODVER",
                                            {empresa, referencia})
                                  .rows)
            dados.verbasArmazenadas[v[0].AsInt32()].Add({v[1].AsInt32(), v[2].AsCurrency(), v[3].AsCurrency(), v[4].AsCurrency()});
    }
    leitura.Commit();
    return empresas_.emplace(empresa, std::move(dados)).first->second;
}

bool TfrCalculoGeralFolhaNormal::AguardaOutrosVinculos(int empresa, int colaborador, const std::string& quem) {
    if (!Empresa(empresa).multiplosVinculos.count(colaborador)) return false;
    DbContext& db = Servico<DbContext>();
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    const int referencia = GetReferenciaBloqueio();
    const DbRows vinculos = leitura.Query(
        "select distinct MV.BDCODEMPVINC, MV.BDCODCOLVINC, coalesce(MV.BDCODTERVINC, 0) from KPXF_EMP_TCOLCON_MVINC MV "
        "where MV.BDCODEMP = ? and MV.BDCODCOL = ? and MV.BDREFCOL <= ? and (coalesce(MV.BDREFFIM, 0) = 0 or MV.BDREFFIM >= ?) "
        "and coalesce(MV.BDTIPOCALC, 0) = 0 and MV.BDCODEMPVINC > 0 and MV.BDCODCOLVINC > 0 and not exists (select 1 from "
        "KPXF_EMP_TFOLHANORMAL C where C.BDCODEMP = MV.BDCODEMPVINC and C.BDCODCOL = MV.BDCODCOLVINC and C.BDREFFN = ?)",
        {empresa, colaborador, referencia, referencia, referencia});
    leitura.Commit();
    for (const DbRow& v : vinculos.rows) {
        const std::string descricao = v[2].AsInt32() != 0 ? " autônomo " + std::to_string(v[2].AsInt32())
                                                           : " colaborador " + std::to_string(v[1].AsInt32()) +
                                                                 " da empresa " + std::to_string(v[0].AsInt32());
        const std::string mensagem = "O cálculo da folha normal do" + descricao + " na competência " + CompetenciaTexto() +
                                     "ainda não foi gravado. Conforme está definido no processo de Múltiplo vínculo, é "
                                     "necessário calcular primeiro a folha anterior.";
        Ocorrencia(TTipoInconsistencia::Atencao, mensagem + " " + quem, mensagem);
    }
    return !vinculos.rows.empty();
}

void TfrCalculoGeralFolhaNormal::Processo() {
    TfrPadraoCalculo_Geral::Processo();
    const int empresa = motor_->GetCodEmp();
    const int colaborador = motor_->GetCodCol();
    const std::string quem = "Empresa: " + E5(empresa) + ". Colaborador: " + C6(colaborador, motor_->GetContrato().GetNomCol()) + ".";
    try {
        const DadosEmpresa& dados = Empresa(empresa);
        if (!ckRecalculaFolhas->Checked() && dados.armazenados.count(colaborador)) return;
        // A company chosen alone is calculated even when inactive.
        if (dados.inativa && !SelecaoUnica(edCODEMP)) return;
        if (!EmpresaLiberada(empresa)) return;
        if (AguardaOutrosVinculos(empresa, colaborador, quem)) return;
        if ((FI > kColaboradoresPorLote || empresa != FCodEmp) && !Grava()) {
            interrompidoEm_ = quem;
            return;
        }
        if (empresa != FCodEmp) {
            LogEmpresa();
            FCodEmp = empresa;
            FListaCol.clear();
        }
        if (FStatus != nullptr) FStatus->SetTexto(0, quem);
        if (dados.complementares.count(colaborador)) {
            Ocorrencia(TTipoInconsistencia::Informativo,
                       quem + " Possui folha(s) complementar(es) calculadas para essa competência.",
                       "Possui folha(s) complementar(es) calculadas para essa competência.");
            return;
        }
        Calcula(empresa, colaborador, quem);
    } catch (const std::exception& erro) {
        // One employee's fault is his: the others of the company go on being calculated.
        FalhaCalculo(empresa, colaborador, quem, erro.what());
    }
}

void TfrCalculoGeralFolhaNormal::Calcula(int empresa, int colaborador, const std::string& quem) {
    TContabilizacaoMGR& contabil = motor_->GetContabilizacao();
    const Currency debitoAntes = contabil.FValor_Debito, creditoAntes = contabil.FValor_Credito;
    const int errosAntes = Inconsistencias->Count(TTipoInconsistencia::Erro);
    const auto& armazenadas = Empresa(empresa).verbasArmazenadas;
    if (auto verbas = armazenadas.find(colaborador); ckManterVerbas->Checked() && verbas != armazenadas.end()) {
        // Only the verbas already in the calculation, their values as stored (frozen ones included).
        TListaVerbasGrid lista = verbas->second;
        motor_->ExecuteCalc(lista);
    } else {
        motor_->Execute();
    }
    // The engine keeps pending only a month it could calculate (last, replacing any before).
    const std::vector<TFolhaNormalCalculada>& pendentes = motor_->GetPendentes();
    if (pendentes.empty() || pendentes.back().empresa != empresa || pendentes.back().colaborador != colaborador) {
        FalhaCalculo(empresa, colaborador, quem);
        return;
    }
    CopiaInconsistencias(inconsistenciasCalc_, empresa, colaborador);
    ++FI;
    ++FContaCalculos;
    if (!Aceita(quem, errosAntes, debitoAntes, creditoAntes)) {
        motor_->RollbackColaborador(empresa, colaborador);
        NaoGravado(empresa, colaborador);
        return;
    }
    VerificaResultado(quem);
    // Only now is he the batch's: whatever failed before left him out of the audit and the events.
    FListaCol.push_back(colaborador);
    lote_.push_back(colaborador);
    if (motor_->DemitidoNoMes()) {
        const TRHCOLAB_CONTR& contrato = motor_->GetContrato();
        FListaColExportar.push_back({empresa, colaborador, contrato.GetCategoriaESocial(), contrato.GetDataRescisao()});
    }
}

void TfrCalculoGeralFolhaNormal::FalhaCalculo(int empresa, int colaborador, const std::string& quem,
                                              std::string_view excecao) {
    // Nothing of the employee is kept: his rows never join the batch's commit.
    motor_->RollbackColaborador(empresa, colaborador);
    TInconsistenciasCalc itens;
    auto falha = [&](std::string_view detalhe) {
        detalhe = Trim(detalhe);
        if (detalhe.ends_with('.')) detalhe.remove_suffix(1);
        itens.Add_Erro(empresa, colaborador, "Erro no cálculo da folha (" + std::string(detalhe) + "). " + quem);
    };
    // The engine names the employee before each of his errors; the message names him after.
    const std::string prefixo = "Colaborador " + std::to_string(colaborador) + " - " + motor_->GetContrato().GetNomCol() + ": ";
    for (const TInconsistenciasCalc::Item& item : inconsistenciasCalc_.Itens()) {
        if (item.tipo != TInconsistenciasCalc::Tipo::Erro || item.empresa != empresa || item.colaborador != colaborador) {
            itens.Add(item);
            continue;
        }
        std::string_view detalhe = item.texto;
        if (detalhe.starts_with(prefixo)) detalhe.remove_prefix(prefixo.size());
        falha(detalhe);
    }
    if (!excecao.empty()) falha(excecao);
    inconsistenciasCalc_ = std::move(itens);
    CopiaInconsistencias(inconsistenciasCalc_, empresa, colaborador);
    NaoGravado(empresa, colaborador);
}

bool TfrCalculoGeralFolhaNormal::Aceita(const std::string& quem, int errosAntes, Currency debitoAntes,
                                        Currency creditoAntes) {
    if (motor_->FBuscaContab) {
        const TContabilizacaoMGR& contabil = motor_->GetContabilizacao();
        // The employee's own postings must balance, whatever the batch held before.
        const bool diferenca = Inconsistencias->Count(TTipoInconsistencia::Erro) != errosAntes ||
                               contabil.FValor_Debito - debitoAntes != contabil.FValor_Credito - creditoAntes;
        if (diferenca) {
            Ocorrencia(TTipoInconsistencia::Erro, "Diferença na contabilização da folha. " + quem,
                       "Diferença na contabilização da folha. " + quem);
            motor_->GetContabilizacao().FValor_Debito = debitoAntes;
            motor_->GetContabilizacao().FValor_Credito = creditoAntes;
            // Nobody answers a question in an unattended run: every difference is listed.
            if (!FContinuaCalculoDiferenca && !Automatico()) {
                const int resposta = MessageDlgVEK(
                    this,
                    quem + "\rExiste diferença na contabilização, a folha não será gravada.\rDeseja continuar para verificar "
                           "todos os cálculo com diferença?",
                    TMsgDlgType::mtWarning, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, {"Cancelar", "Continuar"});
                if (resposta == mrYes)
                    FCanceloProcessoConta = true;
                else
                    FContinuaCalculoDiferenca = true;
            }
            return false;
        }
    }
    return true;
}

void TfrCalculoGeralFolhaNormal::VerificaResultado(const std::string& quem) {
    const TValoresMesCalc& valores = motor_->GetIntCalc();
    const Currency liquido = valores.GetLiquido();
    const bool temVerbas = motor_->GetVerbasCalc().Count() > 0;
    if (liquido < Currency()) Ocorrencia(TTipoInconsistencia::Informativo, "Folha negativa. " + quem, "Folha negativa.");
    if (liquido.IsZero() && temVerbas) {
        std::string motivo;
        if (valores.salarioBase <= Currency()) {
            switch (motor_->GetContrato().GetTipoColaborador()) {
                case 4: motivo = "Motivo: Salário horista especial não informado: "; break;
                case 3: motivo = "Motivo: Verba de comissão não informada na planilha de lançamentos. "; break;
                default: motivo = "Motivo: Salário não informado. "; break;
            }
        }
        Ocorrencia(TTipoInconsistencia::Informativo, "Folha zerada. " + motivo + quem, "Folha zerada. " + motivo);
    }
    if (liquido <= Currency() && !temVerbas)
        Ocorrencia(TTipoInconsistencia::Atencao, "Colaborador sem verbas associadas. " + quem,
                   "Colaborador sem verbas associadas.");
}

void TfrCalculoGeralFolhaNormal::NaoGravado(int empresa, int colaborador) {
    naoGravados_.push_back(std::to_string(empresa) + "/" + std::to_string(colaborador));
}

bool TfrCalculoGeralFolhaNormal::Grava() {
    inconsistenciasEventos_->Clear();
    try {
        // The batch's employees are apportioned with it, and those dismissed get their events, in
        // its transaction: an interruption never leaves a stored payroll whose event was not asked.
        motor_->CommitCalculo([&](Transaction& transacao) {
            RateiaCentrosCusto(transacao, motor_->GetPendentes());
            for (const TDesligado& desligado : FListaColExportar) ExportarESocial(transacao, desligado);
        });
    } catch (const std::exception& erro) {
        // The batch landed whole or not at all: its employees are named, none kept pending, and
        // what its events said went with it.
        inconsistenciasEventos_->Clear();
        for (int colaborador : lote_) {
            NaoGravado(FCodEmp, colaborador);
            std::erase(FListaCol, colaborador);
        }
        motor_->RollbackCalculo();
        lote_.clear();
        FListaColExportar.clear();
        FCanceloProcessoConta = true;
        Inconsistencias->Add_Erro("Erro ao gravar os cálculos da folha (" + std::string(Trim(erro.what())) +
                                  "). Empresa: " + E5(FCodEmp) + ".");
        return false;
    }
    // An invalid event is stored with its status; its problems are the list's.
    for (int i = 0; i < inconsistenciasEventos_->Count(); ++i) Inconsistencias->Add(inconsistenciasEventos_->Items(i));
    inconsistenciasEventos_->Clear();
    lote_.clear();
    FListaColExportar.clear();
    FI = 0;
    motor_->PrepareGravacao();
    return true;
}

void TfrCalculoGeralFolhaNormal::LogEmpresa() {
    if (FListaCol.empty()) return;
    std::vector<std::string> linhas{Automatico() ? "Cálculo geral folha normal (Tolve)" : "Cálculo geral folha normal"};
    std::string colaboradores;
    for (int colaborador : FListaCol) Junta(colaboradores, colaborador);
    for (std::string& linha : LinhasFiltros(colaboradores)) linhas.push_back(std::move(linha));
    FLogEventCalc->SetDadosPrincipais("BDCODEMP", FCodEmp);
    FLogEventCalc->SetTipoAcao(taProcesso);
    FLogEventCalc->AddAcao(linhas);
    FLogEventCalc->Logger();
    FLogEventCalc->InicializaVariaveis(true);
    FListaCol.clear();
}

void TfrCalculoGeralFolhaNormal::FimProcesso() {
    if (motor_) {
        // What was calculated without problem is kept, also when the run stopped early.
        if (Grava()) LogEmpresa();
        motor_->FreeCalc();
        rateio_.reset();
    }
    if (!naoGravados_.empty()) {
        std::string lista;
        for (const std::string& item : naoGravados_) lista += (lista.empty() ? "" : ", ") + item;
        Inconsistencias->Add_Erro("Cálculos não gravados (empresa/colaborador): " + lista + ".");
    }
    if (FCanceloProcessoConta && interrompidoEm_.empty() && motor_ && !motor_->Eof())
        interrompidoEm_ = "Empresa: " + E5(motor_->GetCodEmp()) + ". Colaborador: " +
                          C6(motor_->GetCodCol(), motor_->GetContrato().GetNomCol()) + ".";
    if (!interrompidoEm_.empty()) {
        Inconsistencias->Add_Erro("Cálculo interrompido antes de " + interrompidoEm_ +
                                  " Este e os colaboradores seguintes não foram calculados.");
    } else if (naoGravados_.empty() && FContaCalculos == 0 && !Cancelado() && !Automatico()) {
        Inconsistencias->Add_Informativo("Não foi realizado nenhum cálculo. Verifique se as folhas já estão calculadas!");
    }
    const bool sucesso = !Cancelado() && Inconsistencias->Count(TTipoInconsistencia::Erro) == 0 &&
                         Inconsistencias->Count(TTipoInconsistencia::Atencao) == 0;
    TfrPadraoCalculo_Geral::FimProcesso();
    if (sucesso) DlgInfOk(this, "Cálculo geral finalizado com sucesso!");
    FEmpresaBloqueio.clear();
}

void TfrCalculoGeralFolhaNormal::ExportarESocial(Transaction& transacao, const TDesligado& desligado) {
    // An employee (eSocial categories 1xx) ends with the termination, any other worker with the
    // end of his work without employment bond.
    std::unique_ptr<TevtPadraoVEK> evento;
    if (desligado.categoriaESocial / 100 == 1)
        evento = std::make_unique<TevtDesligZorel>(Servico<DbContext>(), this);
    else
        evento = std::make_unique<TevtTSVTerminoZorel>(Servico<DbContext>(), this);
    evento->SetCodigoEmpresa(desligado.empresa);
    evento->SetCodigoColaborador(desligado.colaborador);
    evento->FReferencia = GetReferenciaBloqueio();
    evento->FDataEvento = desligado.rescisao;
    evento->SetTransacao(transacao);
    evento->SetInconsistencia(*inconsistenciasEventos_);
    evento->ExecuteColCon_Terc(true);
}

void TfrCalculoGeralFolhaNormal::RateiaCentrosCusto(Transaction& transacao, const std::vector<TFolhaNormalCalculada>& calculos) {
    if (!rateio_) {
        rateio_ = std::make_unique<TRateioFolhaNormal>(Servico<DbContext>());
        rateio_->FVerificaTempo = TTipoControleExiste::tceExecutarSeMudarProp;
    }
    rateio_->CalculaRateio(transacao, calculos);
}

std::vector<std::string> TfrCalculoGeralFolhaNormal::LinhasLogExclusao() const {
    std::vector<std::string> linhas = Filtros().Linhas();
    auto linha = [&](const TCheckBox* ck) { linhas.push_back(ck->Caption() + (ck->Checked() ? " Sim" : " Não")); };
    if (ckRecalculaFolhas->Checked()) linha(ckManterVerbas);
    linha(ckIndivFgts);
    return linhas;
}

void TfrCalculoGeralFolhaNormal::ExcluiEmpresa(Transaction& transacao, int empresa) {
    // The engine's selection tells which employees the filters take, as the run would.
    auto selecao = CriaMotor();
    TParCalculo par = Parametros();
    const TReferencia_VEK competencia(GetReferenciaBloqueio());
    const std::vector<int> colaboradores = ColaboradoresFiltrados(*selecao, empresa, par);
    for (int colaborador : colaboradores) {
        const DbParams chave{empresa, colaborador, competencia.GetAnoMesDB()};
        const std::string onde = " where BDCODEMP = ? and BDCODCOL = ? and BDREFFN = ?";
        if (transacao.Query("select 1 from KPXF_EMP_TFOLHANORMAL" + onde, chave).rows.empty()) continue;
        // The remuneration statements of the month the government accepted are excluded with it.
        TevtExclusaoZorel exclusao(Servico<DbContext>(), this);
        exclusao.SetCodigoEmpresa(empresa);
        exclusao.SetCodigoColaborador(colaborador);
        exclusao.SetTransacao(transacao);
        exclusao.SetInconsistencia(*Inconsistencias);
        for (const DbRow& enviado : transacao.Query("select distinct BDIDDEMONSTRATIVO from KPX_ESOCIAL_TARQUIVO where "
                                                    "BDCODEMP = ? and BDCODCOL = ? and BDCODTIPO = ? and BDREFARQ = ? and "
                                                    "BDSTATUS = ? and coalesce(BDTIPOCALC, 1) = 1 and "
                                                    "BDIDDEMONSTRATIVO is not null",
                                                    {empresa, colaborador, kEvtS1200, competencia.GetAnoMesDB(), kStatusEvtAceito})
                                        .rows)
            exclusao.ExecuteExclusaoRemun(enviado[0].AsString(), 1, competencia.GetAnoMesDB(), 1);
        TFolhaNormalMGR::ExcluiCalc(transacao, empresa, colaborador, competencia.GetAnoMesDB());
    }
}

}  // namespace pm
