/*
 * Writes one typed verba sim into a list of companies, or deletes one company's row, each with its
 * audit entry in the same script. InicioProcesso empties the results of the last run, CreateDAO
 * makes the manager, SelectProcesso fills empresas_, and Processo needs both of these to write
 * company by company; FimProcesso reports from gravadas_ and falhas_. Audit lines about a stored
 * row are read from the record Search left the manager on, so they are built before the script
 * runs. spExcluirClick works outside a run and calls CreateDAO itself.
 */
#include "frame/verbas/TfrProcessoLancaVerbasSimEmp.h"

#include <algorithm>
#include <charconv>

#include "frame/verbas/BloqueiaSelecaoVerbaeConsignado.h"
#include "frame/verbas/ValidadeVerba.h"
#include "platform/screens/paycontrols/TEdit_Verba_Search.h"
#include "platform/core/EExceptionTratadaInformativa_VEK.h"
#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/db/EScriptError.h"
#include "platform/db/SchemaCache.h"
#include "platform/paycontrols/formula/TOrigemFormula.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/EAbort.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {

namespace {

constexpr const char* kSucesso = "Processo realizado com sucesso!";
constexpr const char* kNenhumRegistro = "Nenhum registro selecionado!";
constexpr const char* kEmpresasInvalidas =
    "Empresas inválidas: informe os códigos separados por \";\" e as faixas com \"-\" (1;3;5-8).";
constexpr const char* kTodasEmpresas =
    "Nenhuma empresa informada: a verba será lançada em todas as empresas cadastradas. Deseja continuar?";
constexpr const char* kNenhumaEmpresa = "Nenhuma das empresas informadas está cadastrada!";

// The validity and formula columns come from the descriptor registered for TfrLancaVerbasSimEmp,
// while BDCODEMP and BDCODVER are spelled out in the code.
const TDescritorVerbas& DescritorEmpresa() { return DescritorVerbas("TfrLancaVerbasSimEmp"); }

// Reads a whole text as a positive code. from_chars reports empty text and a number too big for
// int64_t as errors; the end check turns down a tail, as in "12a", and the last test turns down 0.
// valor may have changed even when the answer is false.
bool LeNumero(std::string_view texto, int64_t& valor) {
    texto = Trim(texto);
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return erro == std::errc() && fim == texto.data() + texto.size() && valor > 0;
}

}  // namespace

// The captions set here also head the audit lines, which read them back with Caption(): rewording
// "Verba:" or "Data inicial:" changes the text of later audit entries.
TfrProcessoLancaVerbasSimEmp::TfrProcessoLancaVerbasSimEmp(TComponent* owner) : TfrProcesso_Padrao_VEK(owner) {
    SetCaption("Lançamento de verbas sim para empresa");
    lbCODEMP = Add<TLabel>("lbCODEMP");
    lbCODEMP->SetCaption("Empresa:");
    edCODEMP = Add<TEdit>("edCODEMP");
    edCODEMP->SetHint("Códigos separados por \";\" e faixas com \"-\" (1;3;5-8); vazio: todas as empresas");
    spConsulta = Add<TSpeedButton>("spConsulta");
    spConsulta->SetHint("Consulta Empresa");
    spConsulta->OnClick = Method(this, &TfrProcessoLancaVerbasSimEmp::spConsultaClick);

    auto legenda = [this](TLabel*& label, const char* nome, const char* texto) {
        label = Add<TLabel>(nome);
        label->SetCaption(texto);
    };
    legenda(lbCodVerba, "lbCodVerba", "Verba:");
    edCodVer = Add<TEdit_Verba_Search>("edCodVer");
    edCodVer->OnExit = Method(this, &TfrProcessoLancaVerbasSimEmp::edCodVerExit);
    legenda(lbRefInicial, "lbRefInicial", "Data inicial:");
    edDiaInicial = Add<TEdit_Codigo_Padrao>("edDiaInicial");
    edMesInicial = Add<TEdit_Codigo_Padrao>("edMesInicial");
    edAnoInicial = Add<TEdit_Codigo_Padrao>("edAnoInicial");
    legenda(lbRefFinal, "lbRefFinal", "Data final:");
    edDiaFinal = Add<TEdit_Codigo_Padrao>("edDiaFinal");
    edMesFinal = Add<TEdit_Codigo_Padrao>("edMesFinal");
    edAnoFinal = Add<TEdit_Codigo_Padrao>("edAnoFinal");
    for (TEdit_Codigo_Padrao* parte : {edDiaInicial, edMesInicial, edAnoInicial, edDiaFinal, edMesFinal, edAnoFinal})
        parte->SetMaxLength(parte == edAnoInicial || parte == edAnoFinal ? 4 : 2);
    legenda(lbFormulaReferenciaAux, "lbFormulaReferenciaAux", "Referência auxiliar:");
    edFormulaReferenciaAux = Add<TEdit>("edFormulaReferenciaAux");
    legenda(lbFormulaReferencia, "lbFormulaReferencia", "Referência:");
    edFormulaReferencia = Add<TEdit>("edFormulaReferencia");
    legenda(lbFormulaValor, "lbFormulaValor", "Valor:");
    edFormulaValor = Add<TEdit>("edFormulaValor");
    for (TEdit* formula : {edFormulaReferenciaAux, edFormulaReferencia, edFormulaValor}) formula->SetMaxLength(5000);
    spExcluir = Add<TSpeedButton>("spExcluir");
    spExcluir->SetHint("Excluir registro (Ctrl+Delete)");
    spExcluir->OnClick = Method(this, &TfrProcessoLancaVerbasSimEmp::spExcluirClick);

    logEvent_ = Create<TLogEvent>(this, std::string(), taProcesso);
}

// Cuts the text at each ";" and trims the pieces, so " 1 ; 3;5-8" gives {1,1}, {3,3} and {5,8}.
// "8-5", "5-", "-5" and "1-2-3" make the answer false, and the vector then holds just the pieces
// read before the bad one.
bool TfrProcessoLancaVerbasSimEmp::EmpresasDigitadas(std::vector<TFaixaEmpresas>& empresas) const {
    empresas.clear();
    std::string_view resto = Trim(edCODEMP->Text());
    while (!resto.empty()) {
        const size_t fim = resto.find(';');
        const std::string_view item = Trim(resto.substr(0, fim));
        // On the last piece find gives npos, and npos + 1 wraps to 0: without this case the same
        // text would come back forever.
        resto = fim == std::string_view::npos ? std::string_view() : resto.substr(fim + 1);
        // Doubled or trailing separators are skipped, so "1;;3;" is two companies. A text of
        // nothing but ";" leaves the list empty, which a run takes as all companies.
        if (item.empty()) continue;
        TFaixaEmpresas faixa;
        if (const size_t traco = item.find('-'); traco != std::string_view::npos) {
            if (!LeNumero(item.substr(0, traco), faixa.de) || !LeNumero(item.substr(traco + 1), faixa.ate) ||
                faixa.ate < faixa.de)
                return false;
        } else if (!LeNumero(item, faixa.de)) {
            return false;
        } else {
            faixa.ate = faixa.de;
        }
        empresas.push_back(faixa);
    }
    return true;
}

std::string TfrProcessoLancaVerbasSimEmp::VerbaDigitada() const {
    return std::string(Trim(edCodVer->Text())) + " - " + edCodVer->Descricao();
}

std::string TfrProcessoLancaVerbasSimEmp::GetDataIni() const {
    return fFormataData(edDiaInicial->ValorInteger(), edMesInicial->ValorInteger(), edAnoInicial->ValorInteger());
}

std::string TfrProcessoLancaVerbasSimEmp::GetDataFim() const {
    return fFormataData(edDiaFinal->ValorInteger(), edMesFinal->ValorInteger(), edAnoFinal->ValorInteger());
}

std::string TfrProcessoLancaVerbasSimEmp::NomeEmpresa(int64_t empresa) const {
    return FDAOVSEmp != nullptr ? FDAOVSEmp->NomeChave(0, {empresa}) : std::string();
}

// A code that VerbaBloqueadaParaSelecao turns down is emptied and the focus comes back. Abort
// stays last, since nothing after it would run.
void TfrProcessoLancaVerbasSimEmp::edCodVerExit(TObject*) {
    if (edCodVer->GetExitAcima() || !edCodVer->ValorInformado()) return;
    if (!VerbaBloqueadaParaSelecao(Servico<DbContext>(), edCodVer->ValorInteger())) return;
    edCodVer->Clear();
    edCodVer->SetFocus();
    Abort();
}

void TfrProcessoLancaVerbasSimEmp::spConsultaClick(TObject*) {
    TPackages_Padrao_VEK::CarregaForm("TfrConsultaLancVerbasSimEmp", edCODEMP);
}

// The first check that fails shows its message, puts the focus on the field at fault and refuses
// the run. The question about all companies is asked last, once everything typed has passed.
bool TfrProcessoLancaVerbasSimEmp::PodeIniciarProcesso() {
    auto recusa = [this](std::string_view mensagem, TWinControl* campo) {
        DlgWarOk(this, mensagem);
        if (campo->CanFocus()) campo->SetFocus();
        return false;
    };
    std::vector<TFaixaEmpresas> empresas;
    if (!EmpresasDigitadas(empresas)) return recusa(kEmpresasInvalidas, edCODEMP);
    if (!edCodVer->ValorInformado()) return recusa("Verba não informada!", edCodVer);
    // The description refreshed here is used later: FormulaValida receives it with each formula,
    // and VerbaDigitada puts it into the audit lines.
    if (!edCodVer->AtualizaDescricao()) return recusa("Verba não cadastrada!", edCodVer);
    // The start is part of the row's key: typed whole.
    for (TEdit_Codigo_Padrao* parte : {edDiaInicial, edMesInicial, edAnoInicial}) {
        if (!parte->ValorInformado()) return recusa("Informe a data inicial completa!", parte);
    }
    // FalhaValidade gives the edit at fault, or null when the dates are accepted. The parts of the
    // end date, unlike those of the start, are not required before this call.
    std::string mensagem;
    if (TEdit_Codigo_Padrao* falha = FalhaValidade({edDiaInicial, edMesInicial, edAnoInicial, "inicial"},
                                                   {edDiaFinal, edMesFinal, edAnoFinal, "final"}, mensagem))
        return recusa(mensagem, falha);
    // Each text is checked as the formula type paired with it here; a blank one is accepted
    // unchecked.
    const std::pair<TEdit*, TTipoFormula> formulas[] = {{edFormulaReferenciaAux, TTipoFormula::ReferenciaAuxiliar},
                                                        {edFormulaReferencia, TTipoFormula::Referencia},
                                                        {edFormulaValor, TTipoFormula::Valor}};
    for (const auto& [edit, tipo] : formulas) {
        const std::string_view texto = Trim(edit->Text());
        if (!texto.empty() &&
            !FormulaValida(texto, {edCodVer->ValorInteger(), edCodVer->Descricao(), tipo}, false, mensagem))
            return recusa(mensagem, edit);
    }
    // Every company of the database is a deliberate choice, never an empty field by mistake.
    return !empresas.empty() || DlgConfSimNao(this, kTodasEmpresas, TMsgDlgBtn::mbNo) == mrYes;
}

// Clears what an earlier run on this screen left: otherwise SelectProcesso would append to the old
// empresas_ and the totals would add up two runs. With processou_ false, FimProcesso gives no
// summary unless Processo reaches its end.
void TfrProcessoLancaVerbasSimEmp::InicioProcesso() {
    TfrProcesso_Padrao_VEK::InicioProcesso();
    logEvent_->InicializaVariaveis(true);
    empresas_.clear();
    falhas_.clear();
    gravadas_ = 0;
    processou_ = false;
}

// The manager is made once and kept, so later runs and deletions reuse it.
void TfrProcessoLancaVerbasSimEmp::CreateDAO() {
    TfrProcesso_Padrao_VEK::CreateDAO();
    if (FDAOVSEmp == nullptr)
        FDAOVSEmp = Possui(TVerbasEntidadeMGR::CreateMgr(Servico<DbContext>(), this, true, DescritorEmpresa()));
}

// Turns "1;3;5-8" into BDCODEMP = ? or BDCODEMP = ? or BDCODEMP between ? and ?, with the
// parameters 1, 3, 5 and 8 pushed in the order of the marks. Overlapping pieces such as "3;1-5"
// still read each row once. The answer of EmpresasDigitadas is not looked at, so a malformed list
// has to be refused beforehand by PodeIniciarProcesso.
void TfrProcessoLancaVerbasSimEmp::SelectProcesso() {
    TfrProcesso_Padrao_VEK::SelectProcesso();
    std::vector<TFaixaEmpresas> digitadas;
    EmpresasDigitadas(digitadas);
    DbContext& db = Servico<DbContext>();
    std::string sql = "SELECT BDCODEMP FROM TEMPRESAS";
    DbParams params;
    std::vector<int64_t> codigos;  // the companies named one by one, to tell those not registered
    std::string condicao;
    for (const TFaixaEmpresas& faixa : digitadas) {
        condicao += condicao.empty() ? "" : " or ";
        // A range of one, such as "5-5", takes the other branch and is reported like a single code
        // when it is not registered.
        if (faixa.ate > faixa.de) {
            // A range names the companies it holds: those not registered are simply not in it.
            condicao += "BDCODEMP between ? and ?";
            params.push_back(faixa.de);
            params.push_back(faixa.ate);
        } else {
            condicao += "BDCODEMP = ?";
            params.push_back(faixa.de);
            codigos.push_back(faixa.de);
        }
    }
    // With nothing typed there is no WHERE, and every row of TEMPRESAS is taken.
    if (!condicao.empty()) sql += " WHERE (" + condicao + ")";
    TSQLMGRHandle selecao = TSQLMGR::getSQLMgr_do_Pool(db);
    selecao->CommandText(sql + " ORDER BY BDCODEMP", CommandMode::Open, params);
    for (selecao->First(); !selecao->Eof(); selecao->Next()) empresas_.push_back(selecao->FN("BDCODEMP").AsLargeInt());
    // A code missing from the result gives a warning and the run goes on with the rest; an empty
    // selection ends it with the exception below.
    for (int64_t codigo : codigos) {
        if (std::find(empresas_.begin(), empresas_.end(), codigo) == empresas_.end())
            Inconsistencias->Add_Atencao("Empresa " + std::to_string(codigo) + " não cadastrada: não foi processada.");
    }
    if (empresas_.empty()) throw EExceptionTratadaInformativa_VEK(kNenhumaEmpresa);
}

std::string TfrProcessoLancaVerbasSimEmp::Armazenado(const std::string& coluna) const {
    return FDAOVSEmp->FN(coluna).AsString();
}

// A null part counts as 0. The stored parts go through the same fFormataData as the typed ones, so
// both sides of an audit line are written alike.
std::string TfrProcessoLancaVerbasSimEmp::DataArmazenada(bool fim) const {
    const TDescritorVerbas& d = DescritorEmpresa();
    auto parte = [this](const std::string& coluna) {
        const TDAOField& f = FDAOVSEmp->FN(coluna);
        return f.IsNull() ? 0 : f.AsInteger();
    };
    return fim ? fFormataData(parte(d.colDiaFim), parte(d.colMesFim), parte(d.colAnoFim))
               : fFormataData(parte(d.colDiaIni), parte(d.colMesIni), parte(d.colAnoIni));
}

// Has to run before the row is saved, as a change reads the old values from the record Search
// found. An inclusion gives "Verba: 12 - X", a change "Verba: DE 12 - X PARA 12 - X". The row was
// searched by verba and start date, so the differences to look for are in the end date and the
// formulas.
std::vector<std::string> TfrProcessoLancaVerbasSimEmp::MontaLogAlteracaoInclusao(bool alteracao) const {
    const std::string refAux = edFormulaReferenciaAux->Text(), ref = edFormulaReferencia->Text(),
                      val = edFormulaValor->Text();
    if (!alteracao) {
        return {"[Inclusão]",
                lbCodVerba->Caption() + " " + VerbaDigitada(),
                lbRefInicial->Caption() + " " + GetDataIni(),
                lbRefFinal->Caption() + " " + GetDataFim(),
                lbFormulaReferenciaAux->Caption() + " " + refAux,
                lbFormulaReferencia->Caption() + " " + ref,
                lbFormulaValor->Caption() + " " + val};
    }
    // The manager is on the stored row: each line tells what it was and what it becomes.
    const TDescritorVerbas& d = DescritorEmpresa();
    const int verba = FDAOVSEmp->FN("BDCODVER").AsInteger();
    // A separate handle from the pool reads the description, which leaves the manager on the
    // stored row for the lines below.
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(Servico<DbContext>());
    sql->CommandText("SELECT BDDESCVER FROM KPX_BASE_TVERBAS WHERE BDCODVER = ?", CommandMode::Open, {verba});
    const std::string descricao = sql->IsEmpty() ? std::string() : sql->FN("BDDESCVER").AsString();
    const std::string inicio = DataArmazenada(false), fim = DataArmazenada(true);
    return {"[Alteração]",
            lbCodVerba->Caption() + " DE " + std::to_string(verba) + " - " + descricao + " PARA " + VerbaDigitada(),
            lbRefInicial->Caption() + " DE " + inicio + " PARA " + GetDataIni(),
            lbRefFinal->Caption() + " DE " + fim + " PARA " + GetDataFim(),
            lbFormulaReferenciaAux->Caption() + " DE " + Armazenado(d.colFormulaRefAux) + " PARA " + refAux,
            lbFormulaReferencia->Caption() + " DE " + Armazenado(d.colFormulaRef) + " PARA " + ref,
            lbFormulaValor->Caption() + " DE " + Armazenado(d.colFormulaVal) + " PARA " + val};
}

void TfrProcessoLancaVerbasSimEmp::Processo() {
    TfrProcesso_Padrao_VEK::Processo();
    const TDescritorVerbas& d = DescritorEmpresa();
    const int verba = edCodVer->ValorInteger();
    const int dia = edDiaInicial->ValorInteger(), mes = edMesInicial->ValorInteger(),
              ano = edAnoInicial->ValorInteger();
    if (FStatus != nullptr) FStatus->SetMaximo(0, static_cast<int>(empresas_.size()));
    for (int64_t empresa : empresas_) {
        // Cancelling is looked at between companies, so one already started is finished together
        // with its audit entry.
        if (Cancelado()) break;
        if (FStatus != nullptr) {
            FStatus->SetTexto(0, "Empresa " + std::to_string(empresa));
            FStatus->Update();
        }
        // Search also leaves the manager on the row it finds. Its answer chooses the form of the
        // audit lines; the write is the same ComandoGrava call either way.
        const bool alteracao = FDAOVSEmp->Search({empresa}, verba, dia, mes, ano);
        logEvent_->InicializaVariaveis(true);
        logEvent_->SetDadosPrincipais("BDCODEMP", empresa);
        logEvent_->SetTipoAcao(taProcesso);
        logEvent_->AddAcao(MontaLogAlteracaoInclusao(alteracao));
        // The commands are only built here and reach the database in Executa_Script. ComandoLogger
        // comes after AddAcao because it has to carry those lines.
        const std::vector<SqlCommand> script{
            FDAOVSEmp->ComandoGrava({{"BDCODEMP", empresa},
                                     {"BDCODVER", verba},
                                     {d.colDiaIni, dia},
                                     {d.colMesIni, mes},
                                     {d.colAnoIni, ano},
                                     {d.colDiaFim, edDiaFinal->ValorInteger()},
                                     {d.colMesFim, edMesFinal->ValorInteger()},
                                     {d.colAnoFim, edAnoFinal->ValorInteger()},
                                     {d.colFormulaRefAux, edFormulaReferenciaAux->Text()},
                                     {d.colFormulaRef, edFormulaReferencia->Text()},
                                     {d.colFormulaVal, edFormulaValor->Text()}}),
            logEvent_->ComandoLogger()};
        // The company's row and its audit entry land together; a company that fails keeps the others.
        try {
            FDAOVSEmp->Executa_Script(script);
            ++gravadas_;
        } catch (const std::exception& erro) {
            const std::string nome = NomeEmpresa(empresa);
            falhas_.push_back(std::to_string(empresa));
            Inconsistencias->Add_Erro("Empresa " + std::to_string(empresa) + (nome.empty() ? "" : " - " + nome) + ": " +
                                      MotivoDaFalha(erro));
        }
        logEvent_->InicializaVariaveis(true);
        if (FStatus != nullptr) FStatus->Incrementa(0);
    }
    // Set after a cancelled loop too, so FimProcesso still tells how many companies were written.
    processou_ = true;
}

// Failures are tested before cancelling, and cancelling before success. With five companies
// selected, of which 3 and 7 failed, the message counts three written out of 5 and lists "3, 7" as
// not written.
void TfrProcessoLancaVerbasSimEmp::FimProcesso() {
    TfrProcesso_Padrao_VEK::FimProcesso();
    // The values stay typed, for a run over other companies.
    if (edCODEMP->CanFocus()) edCODEMP->SetFocus();
    if (!processou_) return;
    const std::string gravadas = Quantidade(gravadas_, "empresa gravada", "empresas gravadas");
    if (!falhas_.empty()) {
        std::string naoGravadas;
        for (const std::string& f : falhas_) naoGravadas += (naoGravadas.empty() ? "" : ", ") + f;
        DlgWarOk(this, "Processo concluído com falhas: " + gravadas + " de " + std::to_string(empresas_.size()) +
                           ".\rNão " + (falhas_.size() == 1 ? "gravada: empresa " : "gravadas: empresas ") +
                           naoGravadas + ".");
    } else if (Cancelado()) {
        DlgInfOk(this, gravadas + " antes do cancelamento.");
    } else {
        DlgInfOk(this, std::string(kSucesso) + "\r" + gravadas + ".");
    }
}

// A close asked from another field goes back to the companies first.
void TfrProcessoLancaVerbasSimEmp::FormCloseQuery(bool& canClose) {
    TfrProcesso_Padrao_VEK::FormCloseQuery(canClose);
    // A request from another field moves the focus and is refused; the next one, made from
    // edCODEMP, goes through. If edCODEMP cannot take the focus the close is allowed, or the
    // screen could never be left.
    if (!canClose || FocusedControl() == edCODEMP || !edCODEMP->CanFocus()) return;
    edCODEMP->SetFocus();
    canClose = false;
}

// The verba comes from the edit and the rest from the record Search found, so this needs the
// description refreshed and the row not yet deleted.
std::vector<std::string> TfrProcessoLancaVerbasSimEmp::MontaLogExclusao() const {
    const TDescritorVerbas& d = DescritorEmpresa();
    return {"[Exclusão]",
            lbCodVerba->Caption() + " " + VerbaDigitada(),
            lbRefInicial->Caption() + " " + DataArmazenada(false),
            lbRefFinal->Caption() + " " + DataArmazenada(true),
            lbFormulaReferenciaAux->Caption() + " " + Armazenado(d.colFormulaRefAux),
            lbFormulaReferencia->Caption() + " " + Armazenado(d.colFormulaRef),
            lbFormulaValor->Caption() + " " + Armazenado(d.colFormulaVal)};
}

// "5" and "5-5" both name one company, while "5-6", "5;6" and an empty field are refused: here an
// empty field does not mean all companies. The start date is not validated, it just has to match a
// stored row.
void TfrProcessoLancaVerbasSimEmp::spExcluirClick(TObject*) {
    std::vector<TFaixaEmpresas> empresas;
    // A range or several companies name no single row.
    if (!EmpresasDigitadas(empresas) || empresas.size() != 1 || empresas.front().ate != empresas.front().de ||
        !edCodVer->ValorInformado()) {
        DlgInfOk(this, kNenhumRegistro);
        return;
    }
    CreateDAO();
    const int64_t empresa = empresas.front().de;
    const int verba = edCodVer->ValorInteger();
    const int dia = edDiaInicial->ValorInteger(), mes = edMesInicial->ValorInteger(),
              ano = edAnoInicial->ValorInteger();
    if (!FDAOVSEmp->Search({empresa}, verba, dia, mes, ano)) {
        DlgInfOk(this, kNenhumRegistro);
        return;
    }
    if (MessageDlgVEK(this, "Deseja realmente excluir este registro?", TMsgDlgType::mtConfirmation,
                      {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}) != mrYes)
        return;
    edCodVer->AtualizaDescricao();
    logEvent_->InicializaVariaveis(true);
    logEvent_->SetDadosPrincipais("BDCODEMP", empresa);
    logEvent_->SetTipoAcao(taExclusao);
    logEvent_->AddAcao(MontaLogExclusao());
    const std::vector<SqlCommand> script{FDAOVSEmp->ComandoExclui({empresa}, verba, dia, mes, ano),
                                         logEvent_->ComandoLogger()};
    // The script already holds the audit command, so the event can be cleared before the run. An
    // exception from Executa_Script goes on to the caller.
    logEvent_->InicializaVariaveis(true);
    FDAOVSEmp->Executa_Script(script);
}

}  // namespace pm
