#include "calc/general/TfrCalculoGeralAdiantamentoSalarial.h"

#include "platform/core/Texts.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/calculo/TCalculo_AdiantamentoSalario.h"
#include "platform/paycontrols/forms/TDadosInconsFolha.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/managers/DataPagamentoFolha.h"
#include "platform/staff/managers/TKPXF_EmpCalcMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {
namespace {

// The batch is committed before the 22nd employee since the last commit.
constexpr int kColaboradoresPorLote = 20;
constexpr int kFormaValor = 1;
constexpr int kTipoCalculoAdiantamento = 2;

void Junta(std::string& lista, int codigo) { lista += (lista.empty() ? "" : ", ") + std::to_string(codigo); }

}  // namespace

TfrCalculoGeralAdiantamentoSalarial::TfrCalculoGeralAdiantamentoSalarial(TComponent* owner) : TfrPadraoCalculo_Geral(owner) {
    SetName("frCalculoGeralAdiantamentoSalarial");
    SetCaption("Cálculo de adiantamento salarial geral");
    spExcluir->SetHint("Apaga os cálculos de adiantamento salarial");
    // The advance date gives the competence.
    lbReferencia->SetVisible(false);
    edReferencia->SetVisible(false);
    auto data = [this](TLabel*& label, const char* nomeLabel, const char* legenda, TEdit_Date_Padrao_VEK*& edit,
                       const char* nome) {
        label = Add<TLabel>(nomeLabel);
        label->SetCaption(legenda);
        edit = Add<TEdit_Date_Padrao_VEK>(nome);
        edit->SetTipo(TTipoData::tdData);
    };
    data(lbDataAd, "lbDataAd", "Data adiantamento:", edDataAd, "edDataAd");
    data(lbDataAdContr, "lbDataAdContr", "Data adiantamento pró labore:", edDataAdContr, "edDataAdContr");
    lbForma = Add<TLabel>("lbForma");
    lbForma->SetCaption("Forma:");
    cbForma = Add<TComboBox>("cbForma");
    cbForma->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* forma : {"Percentual", "Valor", "Percentual proporcional"}) cbForma->Items().Add(forma);
    cbForma->SetItemIndex(0);
    cbForma->OnChange = Method(this, &TfrCalculoGeralAdiantamentoSalarial::cbFormaChange);
    lbValPerAd = Add<TLabel>("lbValPerAd");
    lbValPerAd->SetCaption("Percentual:");
    edValPerAd = Add<TEdit_Numerico_Padrao_VEK>("edValPerAd");
    edValPerAd->SetDigitos(3);
    edValPerAd->SetValor(Currency());
    edValPerAd->OnExit = [this](TObject*) {
        if (edValPerAd->GetExitAcima() || edCODCOL->ValorInformado() || !(edValPerAd->GetValor() > Currency())) return;
        std::string campo = lbValPerAd->Caption();
        if (!campo.empty() && campo.back() == ':') campo.pop_back();
        DlgInfOk(this, "Quando o campo \"^" + campo +
                           "\" é informado, as configurações de percentuais de adiantamento salarial do cadastro de "
                           "colaborador e os lançamentos de valores fixos são ignoradas.\r^Para utilizar as configurações "
                           "individuais (^Percentual no cadastro e/ou lançamento de valores), deve-se deixar o campo \"^" +
                           campo + "\" em branco ou com 0,00");
    };

    ckRecalculaFolhas = AddFiltroCalculo("ckRecalculaFolhas", "Recalcula folhas já gravadas no mês", false);
    filtros_ = {gbcFiltrosCalculo, ckCalcularDemitidos, ckCalcularTransferidos, ckCalcularFerias, ckCalcularSituacoes,
                ckRecalculaFolhas};
    lbDiasTrab = Create<TLabel>(gbcFiltrosCalculo);
    lbDiasTrab->SetName("lbDiasTrab");
    lbDiasTrab->SetParent(gbcFiltrosCalculo);
    lbDiasTrab->SetCaption("Dias trabalhados no mês:");
    edDiasTrab = Create<TEdit_Numerico_Padrao_VEK>(gbcFiltrosCalculo);
    edDiasTrab->SetName("edDiasTrab");
    edDiasTrab->SetParent(gbcFiltrosCalculo);
    edDiasTrab->SetDigitos(4);
    edDiasTrab->SetDecimais(0);

    edCODEMP->OnExit = [this](TObject* sender) {
        edCODEMPExit(sender);
        if (edCODEMP->GetExitAcima() || edCODEMP->Inconsistente() || !edCODEMP->ValorInformado()) {
            edDiasTrab->Clear();
            return;
        }
        PropoeDatas();
    };
    FPedeSenhaAdm = true;
}

TfrCalculoGeralAdiantamentoSalarial::~TfrCalculoGeralAdiantamentoSalarial() = default;

TDateTime_VEK TfrCalculoGeralAdiantamentoSalarial::DataAd() const {
    return edDataAd->ValidaData() ? edDataAd->GetData() : TDateTime_VEK();
}
TDateTime_VEK TfrCalculoGeralAdiantamentoSalarial::DataAdContr() const {
    return edDataAdContr->ValidaData() ? edDataAdContr->GetData() : TDateTime_VEK();
}

// The days the company pays the advance in the working month (employees and contributors each
// by their rule); the company's minimum of days worked at that month.
void TfrCalculoGeralAdiantamentoSalarial::PropoeDatas() {
    const TReferencia_VEK referencia(Host().WP_REFERENCIA());
    if (referencia.IsEmpty()) return;
    // Leaving the same company again keeps the dates typed for it.
    if (edCODEMP->ValorInteger() == empresaProposta_) return;
    empresaProposta_ = edCODEMP->ValorInteger();
    DbContext& db = Servico<DbContext>();
    auto parametros = TKPXF_EmpCalcMGR::CreateMgr(db, this, false);
    const bool tem = parametros->Select_StringGrid_Calculo(edCODEMP->ValorInteger(), referencia.GetAnoMesDB());
    const int empresa = edCODEMP->ValorInteger();
    edDataAd->SetData(DataAdiantamentoSalarial(db, empresa, tem ? parametros->GetPAGEMP() : 0, referencia));
    edDataAdContr->SetData(DataAdiantamentoSalarial(db, empresa, tem ? parametros->GetPAGEMPCONTR() : 0, referencia));
    minimoDias_.clear();
    const int minimo = MinimoDiasEmpresa(edCODEMP->ValorInteger());
    if (minimo > 0) edDiasTrab->SetValor(Currency::FromInteger(minimo));
    else edDiasTrab->Clear();
}

int TfrCalculoGeralAdiantamentoSalarial::MinimoDiasEmpresa(int empresa) {
    auto lido = minimoDias_.find(empresa);
    if (lido != minimoDias_.end()) return lido->second;
    const int dias = TCalculo_AdiantamentoSalario::DiasMinimosEmpresa(Servico<DbContext>(), empresa, TReferencia_VEK::OfDate(DataAd()));
    return minimoDias_.emplace(empresa, dias).first->second;
}

void TfrCalculoGeralAdiantamentoSalarial::cbFormaChange(TObject*) {
    const bool valor = cbForma->ItemIndex() == kFormaValor;
    lbValPerAd->SetCaption(valor ? "Valor:" : "Percentual:");
    edValPerAd->SetDigitos(valor ? 8 : 3);
}

void TfrCalculoGeralAdiantamentoSalarial::AjustaCompetencia() {
    const TDateTime_VEK data = DataAd();
    if (data.IsEmpty()) edReferencia->Clear();
    else edReferencia->SetData_AnoMesBD(data.GetAnoMes());
}

bool TfrCalculoGeralAdiantamentoSalarial::TemBloqueioDeLancamentos(int empresa, std::string_view recurso) const {
    const TUsuario& usuario = Host().Usuario();
    DbContext& db = Servico<DbContext>();
    return pm::TemBloqueioDeLancamentos(db, empresa, DataAd(), recurso, usuario.codigo) ||
           pm::TemBloqueioDeLancamentos(db, empresa, DataAdContr(), recurso, usuario.codigo);
}

TCalculo& TfrCalculoGeralAdiantamentoSalarial::Cursor() { return *motor_; }

bool TfrCalculoGeralAdiantamentoSalarial::PodeIniciarProcesso() {
    if (DataAd().IsEmpty()) {
        DlgInfOk(this, "A data de adiantamento não pode ser vazia!");
        if (edDataAd->CanFocus()) edDataAd->SetFocus();
        return false;
    }
    if (DataAdContr().IsEmpty()) {
        DlgInfOk(this, "A data de adiantamento pro labore não pode ser vazia!");
        if (edDataAdContr->CanFocus()) edDataAdContr->SetFocus();
        return false;
    }
    AjustaCompetencia();
    if (!TfrPadraoCalculo_Geral::PodeIniciarProcesso()) return false;
    if (RecusaBloqueioEmpresaDigitada()) return false;
    return true;
}

bool TfrCalculoGeralAdiantamentoSalarial::fCancelaProcesso() const {
    return TfrPadraoCalculo_Geral::fCancelaProcesso() || FStProc == TRespostaMesmoMes::Cancelar;
}

void TfrCalculoGeralAdiantamentoSalarial::InicioProcesso() {
    TfrPadraoCalculo_Geral::InicioProcesso();
    FStProc = TRespostaMesmoMes::Continuar;
    minimoDias_.clear();
    FContaCalculos = 0;
    lote_.clear();
    naoGravados_.clear();
    interrompidoEm_.clear();
}

void TfrCalculoGeralAdiantamentoSalarial::CreateDAO() {
    TfrPadraoCalculo_Geral::CreateDAO();
    if (motor_) return;
    motor_ = TCalculo_AdiantamentoSalario::Create(Servico<DbContext>(), this, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                  "KPX_EMP_TCOLCON", 0, 0);
    motor_->pGravaCalculo(false);
    motor_->SetInconsistencia(inconsistenciasCalc_);
}

TParCalculo TfrCalculoGeralAdiantamentoSalarial::Parametros() const {
    TParCalculo par;
    filtros_.Aplica(par);
    par.wIntermitentes = 0;
    return par;
}

void TfrCalculoGeralAdiantamentoSalarial::SelectProcesso() {
    TfrPadraoCalculo_Geral::SelectProcesso();
    TParCalculo par = Parametros();
    par.wRecalcula = (SelecaoUnica(edCODCOL) && !Automatico()) || ckRecalculaFolhas->Checked();
    const TDateTime_VEK data = DataAd();
    const TReferencia_VEK competencia = TReferencia_VEK::OfDate(data);
    motor_->FreeCalc();
    inconsistenciasCalc_.Clear();
    motor_->SetDataAd(data);
    motor_->SetDataAdContr(DataAdContr());
    motor_->SetFormaAd(cbForma->ItemIndex());
    motor_->SetValorAd(edValPerAd->GetValor());
    motor_->FBuscaContab = false;
    motor_->Select_Calc(this, competencia.GetAnoMesDB(), GetSQLMultiSelectString(edCODEMP, "BDCODEMP"),
                        GetSQLMultiSelectString(edCODCOL, "BDCODCOL"), GetSQLMultiSelectString(edCODSINTRAB, "BDCODSINTRAB"),
                        GetSQLMultiSelectString(edCODCLA, "BDCODCLA"), GetSQLMultiSelectString(edCODTFUC, "BDCODTFUC"),
                        GetSQLMultiSelectString(edCODTPCC, "BDCODTPCC"), tabelas_, par, data.GetParseToStr(FmtDate),
                        competencia.GetUltDiaToStr(FmtDate), 0, 1, 0, -1);
    CopiaInconsistencias();
    // What is stored already, read once for the run.
    armazenados_.clear();
    outrosNoMes_.clear();
    DbContext& db = Servico<DbContext>();
    Transaction leitura(db.Connection(), DbContext::ReadOptions());
    for (const DbRow& r : leitura.Query("select BDCODEMP, BDCODCOL, BDDATAAD from KPXF_EMP_TADSAL where BDREFAD = ?",
                                        {competencia.GetAnoMesDB()})
                              .rows)
        (r[2].AsDate() == data ? armazenados_ : outrosNoMes_).insert({r[0].AsInt32(), r[1].AsInt32()});
    leitura.Commit();
    FCodEmp = motor_->Eof() ? 0 : motor_->GetCodEmp();
    FLogEventCalc->InicializaVariaveis(true);
    FI = 0;
    FListaCol.clear();
    FListaColTemCalc.clear();
    FListaColErroCont.clear();
    FListaColSemPerc.clear();
}

bool TfrCalculoGeralAdiantamentoSalarial::CalculaMesmoMes(int colaborador, const std::string& nome) {
    using R = TRespostaMesmoMes;
    if (FStProc == R::Continuar || FStProc == R::Ignorar) {
        const std::string mes = TReferencia_VEK::OfDate(DataAd()).GetParseToStr(FmtMonthYear);
        if (Automatico()) {
            Ocorrencia(TTipoInconsistencia::Informativo, "", "O colaborador já possui adiantamento salarial na mesma competência " + mes);
            const R resposta = FRespostaAutomaticaMesmoMes;
            if (resposta != R::Continuar) FStProc = resposta;
            return resposta == R::Continuar || resposta == R::ContinuarTodos;
        }
        const int resposta = MessageDlgVEK(
            this,
            "O colaborador " + std::to_string(colaborador) + " - " + nome + " possui adiantamento salarial na mesma competência: " +
                mes + ". \rO que deseja fazer?",
            TMsgDlgType::mtConfirmation,
            {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbYesToAll, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbNoToAll, TMsgDlgBtn::mbCancel},
            {"Continuar", "Continuar todos", "Ignorar", "Ignorar todos", "Cancelar"});
        FStProc = resposta == mrYes        ? R::Continuar
                  : resposta == mrYesToAll ? R::ContinuarTodos
                  : resposta == mrNo       ? R::Ignorar
                  : resposta == mrNoToAll  ? R::IgnorarTodos
                                           : R::Cancelar;
    }
    return FStProc == R::Continuar || FStProc == R::ContinuarTodos;
}

bool TfrCalculoGeralAdiantamentoSalarial::DefineValor(int empresa, int colaborador, const std::string& quem) {
    if (!(edValPerAd->GetValor().IsZero())) {
        motor_->SetConfiguracaoPropria(false);
        motor_->SetFormaAd(cbForma->ItemIndex());
        motor_->SetValorAd(edValPerAd->GetValor());
        return true;
    }
    motor_->SetConfiguracaoPropria(true);
    const TConfiguracaoAdiantamento propria = TCalculo_AdiantamentoSalario::ConfiguracaoPropria(
        Servico<DbContext>(), empresa, colaborador, TReferencia_VEK::OfDate(DataAd()), DataAd(), DataAdContr());
    if (propria.percentual.IsZero() && propria.Valor().IsZero() && motor_->GetContrato().GetContribuinte() == 0) {
        const std::string texto = "Percentual de adiantamento no cadastro do colaborador ou lançamento de valor fixo, não "
                                  "informado. " + quem;
        Ocorrencia(TTipoInconsistencia::Informativo, texto, texto);
        Junta(FListaColSemPerc, colaborador);
        return false;
    }
    motor_->SetFormaAd(cbForma->ItemIndex());
    motor_->SetValorAd(Currency());
    return true;
}

void TfrCalculoGeralAdiantamentoSalarial::Processo() {
    TfrPadraoCalculo_Geral::Processo();
    const TRHCOLAB_CONTR& contrato = motor_->GetContrato();
    const int empresa = contrato.GetCodEmp(), colaborador = contrato.GetCodCol();
    const std::string quem = "Empresa: " + E5(empresa) + ". Colaborador: " + C6(colaborador, contrato.GetNomCol()) + ".";
    const std::pair chave(empresa, colaborador);
    if (!ckRecalculaFolhas->Checked() && armazenados_.count(chave)) {
        Junta(FListaColTemCalc, colaborador);
        return;
    }
    if (!EmpresaLiberada(empresa)) return;
    if (FI > kColaboradoresPorLote && !Grava()) {
        interrompidoEm_ = quem;
        return;
    }
    if (empresa != FCodEmp) {
        LogEmpresa(false);
        FCodEmp = empresa;
    }
    if (outrosNoMes_.count(chave) && !CalculaMesmoMes(colaborador, contrato.GetNomCol())) {
        if (FStProc == TRespostaMesmoMes::Cancelar) interrompidoEm_ = quem;
        return;
    }
    const TDateTime_VEK data = DataAd();
    // The minimum of days worked typed is told; without one the company's own keeps the advance
    // back silently.
    const int dias = TCalculo_AdiantamentoSalario::DiasTrabalhados(Servico<DbContext>(), contrato, TReferencia_VEK::OfDate(data));
    if (const int minimo = static_cast<int>(edDiasTrab->GetValor().IntegerPart()); minimo > 0) {
        if (dias < minimo) {
            Inconsistencias->Add_Atencao("Colaborador " + contrato.GetNomCol() +
                                         " possui menos dias trabalhados que o configurado na filtro para receber adiantamento.");
            return;
        }
    } else if (dias < MinimoDiasEmpresa(empresa)) {
        return;
    }
    if (!contrato.GetDataAdmissao().IsEmpty() && data < contrato.GetDataAdmissao()) return;
    if (contrato.GetTemRescisao() && data >= contrato.GetDataRescisao()) return;
    if (!DefineValor(empresa, colaborador, quem)) return;
    if (contrato.GetContratoIntermitente() && cbForma->ItemIndex() != kFormaValor) {
        Inconsistencias->Add_Erro("Empresa: " + E5(empresa) + ". Colaborador: " + C6(colaborador, contrato.GetNomCol()) +
                                  " - Cálculo não realizado. Para colaborador intermitente o adiantamento deverá ser em forma de "
                                  "valor.");
        return;
    }
    if (FStatus != nullptr) FStatus->SetTexto(0, quem);
    Calcula(empresa, colaborador, quem);
}

void TfrCalculoGeralAdiantamentoSalarial::Calcula(int empresa, int colaborador, const std::string& quem) {
    const int pendentesAntes = motor_->Pendentes();
    const int errosAntes = Inconsistencias->Count(TTipoInconsistencia::Erro);
    try {
        motor_->Execute();
    } catch (const std::exception& erro) {
        motor_->RollbackColaborador(empresa, colaborador);
        inconsistenciasCalc_.Clear();
        naoGravados_.push_back(std::to_string(empresa) + "/" + std::to_string(colaborador));
        Inconsistencias->Add_Erro("Erro no cálculo do adiantamento (" + std::string(Trim(erro.what())) + "). " + quem);
        return;
    }
    CopiaInconsistencias();
    ++FContaCalculos;
    if (motor_->Pendentes() == pendentesAntes || Inconsistencias->Count(TTipoInconsistencia::Erro) != errosAntes) {
        motor_->RollbackColaborador(empresa, colaborador);
        naoGravados_.push_back(std::to_string(empresa) + "/" + std::to_string(colaborador));
        return;
    }
    ++FI;
    lote_.push_back(colaborador);
    Junta(FListaCol, colaborador);
}

// The engine's problems join the screen's list; an employee's can open his individual advance.
void TfrCalculoGeralAdiantamentoSalarial::CopiaInconsistencias() {
    for (const TInconsistenciasCalc::Item& item : inconsistenciasCalc_.Itens()) {
        TItemInconsistencia copia;
        copia.tipo = item.tipo == TInconsistenciasCalc::Tipo::Erro      ? TTipoInconsistencia::Erro
                     : item.tipo == TInconsistenciasCalc::Tipo::Atencao ? TTipoInconsistencia::Atencao
                                                                        : TTipoInconsistencia::Informativo;
        copia.texto = item.texto;
        Inconsistencias->Add(std::move(copia));
    }
    inconsistenciasCalc_.Clear();
}

bool TfrCalculoGeralAdiantamentoSalarial::Grava() {
    try {
        motor_->CommitCalculo();
    } catch (const std::exception& erro) {
        // The batch landed whole or not at all: its employees are named, none kept pending.
        for (int colaborador : lote_) naoGravados_.push_back(std::to_string(FCodEmp) + "/" + std::to_string(colaborador));
        motor_->RollbackCalculo();
        lote_.clear();
        FCanceloProcessoConta = true;
        Inconsistencias->Add_Erro("Erro ao gravar os cálculos de adiantamento (" + std::string(Trim(erro.what())) +
                                  "). Empresa: " + E5(FCodEmp) + ".");
        return false;
    }
    lote_.clear();
    FI = 0;
    motor_->PrepareGravacao();
    return true;
}

std::vector<std::string> TfrCalculoGeralAdiantamentoSalarial::LinhasParametros(bool fim) const {
    std::vector<std::string> linhas{lbDataAd->Caption() + " " + edDataAd->Text()};
    if (fim) linhas.push_back(lbDataAdContr->Caption() + " " + edDataAdContr->Text());
    linhas.push_back(lbForma->Caption() + " " + cbForma->Items()[cbForma->ItemIndex()]);
    linhas.push_back(lbValPerAd->Caption() + " " + std::string(Trim(edValPerAd->Text())));
    const std::pair<TLabel*, TEdit_Codigo_Search_VEK*> filtros[] = {
        {lbCODTPCC, edCODTPCC}, {lbCODSINTRAB, edCODSINTRAB}, {lbCODCLA, edCODCLA}, {lbCODTFUC, edCODTFUC}};
    for (const auto& [label, edit] : filtros) linhas.push_back(label->Caption() + " " + GetDescricaoEdit(edit));
    return linhas;
}

// One audit entry per list of the company: the calculated, and those left out with the reason.
void TfrCalculoGeralAdiantamentoSalarial::LogEmpresa(bool fim) {
    const std::string sufixo = Automatico() ? " (Tolve)" : "";
    const struct {
        std::string* lista;
        const char* titulo;
        const char* linha;
    } listas[] = {
        {&FListaCol, "Cálculo geral adiantamento salarial", "Colaborador(es): "},
        {&FListaColTemCalc, "Cálculo geral adiantamento salarial - Não calculados",
         "Colaborador(es) ignorados que já possuem cálculo: "},
        {&FListaColErroCont, "Cálculo geral adiantamento salarial - Não calculados",
         "Colaborador(es) com erro na contabilização: "},
        {&FListaColSemPerc, "Cálculo geral adiantamento salarial - Não calculados",
         "Colaborador(es) sem percentual ou valor lançado: "},
    };
    for (const auto& l : listas) {
        if (l.lista->empty()) continue;
        std::vector<std::string> linhas{l.titulo + sufixo, l.linha + *l.lista};
        for (std::string& linha : LinhasParametros(fim)) linhas.push_back(std::move(linha));
        FLogEventCalc->SetDadosPrincipais("BDCODEMP", FCodEmp);
        FLogEventCalc->SetTipoAcao(taProcesso);
        FLogEventCalc->AddAcao(linhas);
        FLogEventCalc->Logger();
        FLogEventCalc->InicializaVariaveis(true);
        l.lista->clear();
    }
}

void TfrCalculoGeralAdiantamentoSalarial::FimProcesso() {
    if (motor_) {
        // What was calculated before a stop is kept, each employee whole.
        if (Grava()) LogEmpresa(true);
        motor_->FreeCalc();
    }
    if (!naoGravados_.empty()) {
        std::string lista;
        for (const std::string& item : naoGravados_) lista += (lista.empty() ? "" : ", ") + item;
        Inconsistencias->Add_Erro("Cálculos não gravados (empresa/colaborador): " + lista + ".");
    }
    const bool parou = Cancelado() || FCanceloProcessoConta || FStProc == TRespostaMesmoMes::Cancelar;
    if (parou && interrompidoEm_.empty() && motor_ && !motor_->Eof())
        interrompidoEm_ = "Empresa: " + E5(motor_->GetCodEmp()) + ". Colaborador: " +
                          C6(motor_->GetCodCol(), motor_->GetContrato().GetNomCol()) + ".";
    if (!interrompidoEm_.empty())
        Inconsistencias->Add_Erro("Cálculo interrompido antes de " + interrompidoEm_ +
                                  " Este e os colaboradores seguintes não foram calculados.");
    const bool sucesso = !parou && Inconsistencias->Count(TTipoInconsistencia::Erro) == 0 &&
                         Inconsistencias->Count(TTipoInconsistencia::Atencao) == 0;
    TfrPadraoCalculo_Geral::FimProcesso();
    if (sucesso) DlgInfOk(this, "Cálculo geral finalizado com sucesso!");
    FEmpresaBloqueio.clear();
}

void TfrCalculoGeralAdiantamentoSalarial::Processo_Excluir() {
    if (DataAd().IsEmpty()) {
        DlgInfOk(this, "A data de adiantamento não pode ser vazia!");
        return;
    }
    AjustaCompetencia();
    TfrPadraoCalculo_Geral::Processo_Excluir();
}

// The employees the filters select, as the run would, and of them those with an advance at the
// date: the sent ones excluded from the eSocial first.
void TfrCalculoGeralAdiantamentoSalarial::ExcluiEmpresa(Transaction& transacao, int empresa) {
    auto selecao = TCalculo_AdiantamentoSalario::Create(Servico<DbContext>(), this, "dmRHEmpresaConsulta", "tbColCon_RH",
                                                        "KPX_EMP_TCOLCON", 0, 0);
    TTabelasCalculo tabelas;
    TParCalculo par = Parametros();
    const TDateTime_VEK data = DataAd();
    const TReferencia_VEK competencia = TReferencia_VEK::OfDate(data);
    selecao->Select_Calc(this, competencia.GetAnoMesDB(), "BDCODEMP = " + std::to_string(empresa),
                         GetSQLMultiSelectString(edCODCOL, "BDCODCOL"), GetSQLMultiSelectString(edCODSINTRAB, "BDCODSINTRAB"),
                         GetSQLMultiSelectString(edCODCLA, "BDCODCLA"), GetSQLMultiSelectString(edCODTFUC, "BDCODTFUC"),
                         GetSQLMultiSelectString(edCODTPCC, "BDCODTPCC"), tabelas, par, data.GetParseToStr(FmtDate),
                         competencia.GetUltDiaToStr(FmtDate), 0, 1, 0, -1);
    std::vector<std::pair<int, std::string>> excluir;
    for (; !selecao->Eof(); selecao->Next()) {
            const DbRows linha = transacao.Query(
            "select BDIDDEMONSTRATIVO from KPXF_EMP_TADSAL where BDCODEMP = ? and BDCODCOL = ? and BDDATAAD = ?",
            {empresa, selecao->GetCodCol(), data});
            if (linha.rows.empty()) continue;
        const DbValue& id = linha.rows.front()[0];
        excluir.emplace_back(selecao->GetCodCol(), id.IsNull() ? std::string() : std::string(Trim(id.AsString())));
    }
    TevtPadraoVEK evento(Servico<DbContext>(), this);
    evento.SetTransacao(transacao);
    evento.SetInconsistencia(*Inconsistencias);
    size_t enviados = 0;
    for (const auto& [colaborador, id] : excluir) enviados += id.empty() ? 0 : 1;
    for (const auto& [colaborador, id] : excluir) {
        if (!id.empty()) {
            evento.SetCodigoEmpresa(empresa);
            evento.SetCodigoColaborador(colaborador);
            // the period-closing notice once, on the last exclusion of the company
            evento.FMostrarMensagemFechamento = --enviados == 0;
            evento.ExecuteExclusaoRemun(id, kTipoCalculoAdiantamento, competencia.GetAnoMesDB(), 0);
        }
        TCalculo_AdiantamentoSalario::ExcluiCalc(transacao, empresa, colaborador, data);
    }
}

std::vector<std::string> TfrCalculoGeralAdiantamentoSalarial::LinhasLogExclusao() const {
    std::vector<std::string> linhas = LinhasParametros(false);
    for (std::string& linha : filtros_.Linhas()) linhas.push_back(std::move(linha));
    return linhas;
}

}  // namespace pm
