/*
 * Posts one verba, with its date, reference and value, to the employees the user picks, as
 * worksheet entries. A descriptor decides which optional fields exist and which rules on
 * admission, termination, duplicates and classifications apply. A run checks the fields, loads the
 * entries already stored together with the employees, then turns each employee into an insert, an
 * update or nothing. The commands gather in FComandosEmpresa and are written one company at a time
 * with their log entry, when the company changes and once more after the last employee.
 * SelectProcesso has to come before Processo, which searches the rows it loaded. When the screen
 * was opened from a calculation, it keeps that caller's employee and date between runs.
 */
#include "entries/TfrPlanilhaLancamentos.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "entries/TConsultaPlanilhaLancamentos.h"
#include "platform/screens/paycontrols/TEdit_Verba_Search.h"
#include "platform/core/EExceptionTratadaInformativa_VEK.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/EScriptError.h"
#include "platform/screens/paycontrols/IRecalculaCalculo.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/screens/paycontrols/TEdit_Ref_Horas.h"
#include "platform/paycontrols/verbas/ClassificacaoVerba.h"
#include "platform/paycontrols/verbas/HorasMinutos.h"
#include "platform/paycontrols/verbas/TKPX_BASE_TTIPOCALCAVULMGR.h"
#include "platform/paycontrols/verbas/TPlanilhaLancMGR.h"
#include "platform/paycontrols/verbas/TVerbasMGR.h"
#include "platform/staff/contract/TParCalculo.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"
#include "platform/staff/events/TRescisaoMGR.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TGroupBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TCompParamBoolean.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

namespace {

constexpr const char* kSalarioFamilia = "9.050.0";
constexpr const char* kConsignadoPlanilha = "0.030.1";
constexpr const char* kPensoesPlanilha[] = {"0.030.0.1", "1.040.0.1"};
constexpr const char* kFalta = "0.007.0.0";
constexpr const char* kTelaFaltas = "TfrLancamentoFaltas";
constexpr int kTipoFolhaIncidenciaIrrf = 1;
// The same eight codes are spelled out in the message of IncidenciaIrrfRecusada, so a change here
// has to be made there too.
constexpr int kIncidenciasIrrfSo1XX[] = {14, 34, 54, 94, 9024, 9034, 9054, 9834};

constexpr const char* kMsgSalarioFamilia =
    "Verba com classificação de salário família não pode ser lançada pela planilha de lançamentos.";
constexpr const char* kMsgPensaoPlanilha =
    "^Para que os dados de pensão alimentícia sejam enviadas corretamente para a DIRF/eSocial, os valores e as "
    "informações do beneficiários devem ser lançados no menu:\n"
    "^Lançamento da pensão: ^Lançamentos/diversos/pensão alimentícia;\n"
    "^Cadastro beneficiário: ^Cadastros/beneficiários de pensão alimentícia;";
constexpr const char* kMsgFalta =
    "Atenção!\n\n^Deseja que esta falta seja considerada para a perda do período aquisitivo de férias e/ou dos avos "
    "do 13º salário do colaborador?\n\nPara que as faltas sejam corretamente registradas e impactem os avos de férias "
    "e do 13º salário, é necessário realizar o lançamento por meio da opção \"^Lançamento de Faltas\". \n\n"
    "^Deseja abrir o lançamento agora?";
constexpr const char* kLinhaFalta =
    "Deseja que essa falta seja contabilizada para perca de avos de férias do colaborador? : ";
constexpr const char* kMsgAdmissao = "A data de lançamento não pode ser menor que a data de admissão";
constexpr const char* kMsgSucesso = "Processo realizado com sucesso!";
constexpr const char* kMsgNenhum = "Nenhum colaborador selecionado para o lançamento.";
constexpr const char* kMsgCancelado = "Processo cancelado pelo usuário!";
constexpr const char* kMsgFiltro = "Informe os códigos do filtro separados por \";\" (5;6).";

// Sunday stands at index 0; the arithmetic of AtualizaDiaSemana depends on this order.
const char* const kDiasSemana[] = {"Domingo", "Segunda-feira", "Terça-feira", "Quarta-feira",
                                   "Quinta-feira", "Sexta-feira", "Sábado"};

// One matching class is enough. An empty list matches nothing, so a descriptor without classes
// would have every verba refused by edCODVERBAValidar.
bool Pertence(std::string_view classificacao, const std::vector<std::string>& classes) {
    return std::any_of(classes.begin(), classes.end(),
                       [&](const std::string& c) { return ClassificacaoVerba::ComparaClassificacoes(classificacao, c); });
}

// "5;6" or "5, 6"; false when the text is no such list.
bool Codigos(std::string_view texto, std::vector<int64_t>& codigos) {
    // The output is emptied first, so it holds the codes of this text alone. After a false it may
    // still hold those read before the bad item: "5;x" leaves 5 in it.
    codigos.clear();
    while (!Trim(texto).empty()) {
        const size_t fim = texto.find_first_of(";,");
        const std::string_view item = Trim(texto.substr(0, fim));
        // The rest of the text is cut before the item is looked at, so the loop advances even when
        // the item is skipped. Without a further separator the rest becomes empty and the loop
        // ends.
        texto = fim == std::string_view::npos ? std::string_view() : texto.substr(fim + 1);
        // Empty items are passed over: "5;;6" gives 5 and 6, and a lone ";" gives an empty list
        // that still counts as valid.
        if (item.empty()) continue;
        int64_t codigo = 0;
        // from_chars stops at the first character that is no digit, so the end pointer has to be
        // compared as well: "5a" would otherwise pass as 5. A number too large for int64_t comes
        // back as an error, and zero and negatives are refused.
        const auto [p, erro] = std::from_chars(item.data(), item.data() + item.size(), codigo);
        if (erro != std::errc() || p != item.data() + item.size() || codigo <= 0) return false;
        codigos.push_back(codigo);
    }
    return true;
}

// The result of the parse is dropped here, so the text must have passed PodeIniciarProcesso first.
// An empty edit gives an empty list, which stands for no filter.
std::vector<int64_t> Codigos(const TEdit& edit) {
    std::vector<int64_t> codigos;
    Codigos(edit.Text(), codigos);
    return codigos;
}

// Builds the code lists of the log: 7 and then 9 become "7, 9".
void Junta(std::string& lista, int codigo) { lista += (lista.empty() ? "" : ", ") + std::to_string(codigo); }

// Tries the controls in the order given and stops at the first that can take the focus. Null
// entries are skipped, so fields the descriptor left out can be listed without a test. False means
// the focus was not moved.
bool Focaliza(std::initializer_list<TWinControl*> campos) {
    for (TWinControl* campo : campos) {
        if (campo != nullptr && campo->CanFocus()) {
            campo->SetFocus();
            return true;
        }
    }
    return false;
}

}  // namespace

// edCODTCA, ckZerarVerba and spLimpaCampos are created only when the descriptor asks for them, so
// code that is not already under the matching descriptor flag has to test the pointer.
TfrPlanilhaLancamentos::TfrPlanilhaLancamentos(TComponent* owner, const TDescritorPlanilha& descritor)
    : TfrProcesso_Colaborador_Padrao_Folha(owner), descritor_(descritor) {
    SetCaption(descritor_.caption);
    auto legenda = [this](const char* nome, const char* texto) {
        TLabel* label = Add<TLabel>(nome);
        label->SetCaption(texto);
        return label;
    };
    edCODCOL->OnEnter = Method(this, &TfrPlanilhaLancamentos::edCODCOLEnter);
    lbDATALANC = legenda("lbDATALANC", "Data de lançamento:");
    edDATALANC = Add<TEdit_Date_Padrao_VEK>("edDATALANC");
    edDATALANC->OnExit = Method(this, &TfrPlanilhaLancamentos::edDATALANCExit);
    edDATALANC->OnKeyDown = Method(this, &TfrPlanilhaLancamentos::edDATALANCKeyDown);
    lbDiaSemana = legenda("lbDiaSemana", "");
    if (descritor_.tipoFolhaAvulsa) {
        lbCODTCA = legenda("lbCODTCA", "Tipo folha avulsa:");
        edCODTCA = Add<TEdit_Codigo_Search_VEK>("edCODTCA");
        edCODTCA->SetPesquisa("KPX_BASE_TTIPOCALCAVUL", "BDCODTCA", "BDDESCTCA");
        edCODTCA->SetMaxLength(4);
        edCODTCA->OnExit = Method(this, &TfrPlanilhaLancamentos::edCODTCAExit);
    }
    lbCODVERBA = legenda("lbCODVERBA", "Verba:");
    edCODVERBA = Add<TEdit_Verba_Search>("edCODVERBA");
    edCODVERBA->OnExit = Method(this, &TfrPlanilhaLancamentos::edCODVERBAExit);
    pnCODVERBA = legenda("pnCODVERBA", "");
    gbcFiltros = Add<TGroupBox>("gbcFiltros");
    gbcFiltros->SetCaption("Filtros");
    lbCODSINTRAB = Add<TLabel>("lbCODSINTRAB", gbcFiltros);
    lbCODSINTRAB->SetCaption("Sindicato:");
    edCODSINTRAB = Add<TEdit>("edCODSINTRAB", gbcFiltros);
    edCODSINTRAB->SetHint("Códigos separados por \";\"; vazio: todos");
    lbCODCLA = Add<TLabel>("lbCODCLA", gbcFiltros);
    lbCODCLA->SetCaption("Classe:");
    edCODCLA = Add<TEdit>("edCODCLA", gbcFiltros);
    edCODCLA->SetHint("Códigos separados por \";\"; vazio: todas");
    lbREFLANC = legenda("lbREFLANC", "Referência:");
    edREFLANC = Add<TEdit_Ref_Horas>("edREFLANC");
    // The reference is tied to the company, the date and the verba, so those three edits have to
    // be created before this line.
    edREFLANC->SetVinculo(edCODEMP, edDATALANC, edCODVERBA);
    edREFLANC->OnChange = Method(this, &TfrPlanilhaLancamentos::edREFLANCChange);
    lbVALLANC = legenda("lbVALLANC", "Valor:");
    edVALLANC = Add<TEdit_Numerico_Padrao_VEK>("edVALLANC");
    // Both amounts share one handler because the zero box depends on the two together.
    edVALLANC->OnChange = Method(this, &TfrPlanilhaLancamentos::edREFLANCChange);
    // The cast gives the braced list a single element type; without it the loop would not compile,
    // as the reference edit is of a derived class.
    for (TEdit_Numerico_Padrao_VEK* numero : {static_cast<TEdit_Numerico_Padrao_VEK*>(edREFLANC), edVALLANC}) {
        numero->SetDigitos(9);
        numero->SetDecimais(2);
        numero->SetAceitaNegativo(false);
    }
    if (descritor_.zerarVerba) {
        ckZerarVerba = Add<TCheckBox>("ckZerarVerba");
        ckZerarVerba->SetCaption("Zerar verba:");
    }
    spIncrementarColaborador = Add<TSpeedButton>("spIncrementarColaborador");
    spIncrementarColaborador->SetCaption("Incrementar colaborador");
    spIncrementarColaborador->SetHint("Incrementa o código do colaborador, após a execução do processo");
    // A group index with AllowAllUp makes the button a toggle that stays down until clicked again.
    // The clear button uses another index, so pressing one does not release the other.
    spIncrementarColaborador->SetGroupIndex(2);
    spIncrementarColaborador->SetAllowAllUp(true);
    spIncrementarColaborador->SetEnabled(false);
    if (descritor_.limparCampos) {
        spLimpaCampos = Add<TSpeedButton>("spLimpaCampos");
        spLimpaCampos->SetCaption("Limpar Campos");
        spLimpaCampos->SetGroupIndex(3);
        spLimpaCampos->SetAllowAllUp(true);
        spLimpaCampos->OnClick = Method(this, &TfrPlanilhaLancamentos::spLimpaCamposClick);
    }

    DbContext& db = Servico<DbContext>();
    // Two managers with separate roles: FPlanLancCadDAO builds and runs the write commands, while
    // FPlanLancConsDAO holds the entries already stored, which Processo searches employee by
    // employee.
    FPlanLancCadDAO = Possui(std::make_unique<TPlanilhaLancMGR>(db, this, true, descritor_.colunas));
    FPlanLancConsDAO = Possui(std::make_unique<TPlanilhaLancMGR>(db, this, false, descritor_.colunas));
    FDAOColCon = Possui(TRH_COLCONMGR::CreateMgr(db, this, false));
    if (descritor_.tipoFolhaAvulsa) FDAOTipoFolha = Possui(TKPX_BASE_TTIPOCALCAVULMGR::CreateMgr(db, this, false));
    FLogPlanilha = Create<TLogEvent>(this, std::string(), taProcesso);
    FLogPlanilha->SetTipoAcao(taProcesso);
    FLogPlanilha->SetTipoImpressao(-1);
    FParamChamada = Create<TCompParamBoolean>(this, false);
    // FClassesVerba is what edCODVERBAValidar checks against and the edit is given the same list,
    // so the two have to be changed together, as AtualizaClassesVerba does.
    FClassesVerba = descritor_.classesVerba;
    edCODVERBA->SetClassificacoes(FClassesVerba);
}

TfrPlanilhaLancamentos::~TfrPlanilhaLancamentos() = default;

// ---- opening

void TfrPlanilhaLancamentos::SetListaObj(const TListaObj& lista) {
    // Positions in the list: 0 is the company, 1 the employee, 2 the date. Position 3 is the
    // payroll type on a screen that has one; on others it may be the end date, with the start date
    // at 4.
    TfrProcesso_Colaborador_Padrao_Folha::SetListaObj(lista);
    // Reset for the new opening, so that FormClose recalculates the caller only for what was
    // written since.
    FExecutouProcesso = false;
    // The host's menus open the screen with an empty list.
    if (lista.IsEmpty()) return;
    // From here on LimpaCampos leaves the employee in place, and ChamaConsulta passes the flag on
    // to the query screen.
    FChamadaPeloCalculo = true;
    if (auto* empresa = lista.As<TEdit_Codigo_Padrao>(0)) {
        edCODEMP->SetText(empresa->Text());
        edCODEMP->AtualizaDescricao();
    }
    if (auto* colaborador = lista.As<TEdit_Codigo_Padrao>(1)) {
        edCODCOL->SetText(colaborador->Text());
        edCODCOL->AtualizaDescricao();
    }
    if (auto* data = lista.As<TDateTime_Padrao_VEK>(2)) {
        edDATALANC->SetData(data->GetValor());
        // The caller's date is remembered because the edit may be cleared or changed;
        // PosicionaFocus puts it back from here.
        FDataLanc = data->GetValor();
        FLanCalculo = true;
    }
    // With a date in the list the caller has settled on one employee, so company and employee are
    // locked, and with them the freeze and increment buttons that would change the employee.
    if (lista.Count() > 2) {
        for (TControl* fixo : std::initializer_list<TControl*>{edCODEMP, lbCODEMP, edCODCOL, lbCODCOL, lbCODCOLCON,
                                                               spIncrementarColaborador})
            fixo->SetEnabled(false);
    }
    if (descritor_.tipoFolhaAvulsa) {
        if (auto* tipo = lista.As<TEdit_Codigo_Padrao>(3)) {
            edCODTCA->SetText(tipo->Text());
            edCODTCA->AtualizaDescricao();
            AtualizaClassesVerba();
            Focaliza({edCODTCA});
        }
    } else if (descritor_.objetosLista > 3 && lista.Count() > 3) {
        auto* fim = lista.As<TEdit_Date_Padrao_VEK>(3);
        auto* inicio = lista.As<TEdit_Date_Padrao_VEK>(4);
        if (fim != nullptr && inicio != nullptr) {
            // These edits belong to the caller and may be destroyed while this screen is still
            // open. Weak references let ChamaConsulta find that out instead of following a dead
            // pointer.
            edDATAFIM = TWeakRef<TEdit_Date_Padrao_VEK>(fim);
            edDATAINI = TWeakRef<TEdit_Date_Padrao_VEK>(inicio);
            if (edDATALANC->GetData_AnoMesDia() != fim->GetData_AnoMesDia()) edDATALANC->Clear();
        }
    }
    // The weekday is otherwise refreshed on leaving the date edit, which has not happened for a
    // date set by code.
    AtualizaDiaSemana();
    Focaliza({edDATALANC});
}

void TfrPlanilhaLancamentos::FormShow() {
    TfrProcesso_Colaborador_Padrao_Folha::FormShow();
    PosicionaFocus();
}

// Serves both the first display and the end of each run, so it must leave the fields ready for the
// next entry.
void TfrPlanilhaLancamentos::PosicionaFocus() {
    const bool limpa = spLimpaCampos != nullptr && spLimpaCampos->Enabled() && spLimpaCampos->Down();
    if (FLanCalculo) {
        // The caller's date comes back before each entry, unless the clear toggle is down: then
        // the date stays as LimpaCampos left it and gets the focus, to be typed anew.
        if (!limpa) edDATALANC->SetData(FDataLanc);
        AtualizaDiaSemana();
        if (spLimpaCampos == nullptr) {
            Focaliza({edCODVERBA});
        } else if (!(limpa && Focaliza({edDATALANC}))) {
            Focaliza({edCODVERBA, edDATALANC, edREFLANC, edVALLANC, ckZerarVerba});
        }
        return;
    }
    // Opened without a caller's date, the first field that accepts the focus wins; the company
    // comes last, as it usually stays the same from one entry to the next.
    Focaliza({edCODCOL, edDATALANC, edCODTCA, edCODVERBA, edREFLANC, edCODEMP});
}

// ---- the fields, in the order a person meets them

void TfrPlanilhaLancamentos::lbCODCOLCONClickCongela(TObject*, bool congelado) {
    // Releasing the freeze also releases the increment, since Incrementa would otherwise go on
    // moving through the employees.
    if (!congelado) {
        spIncrementarColaborador->SetDown(false);
        spIncrementarColaborador->SetEnabled(false);
        return;
    }
    // Freezing starts a walk from the first employee, so it needs a company and an empty employee
    // edit. Otherwise the button springs back up and nothing changes.
    if (!edCODEMP->ValorInformado() || edCODCOL->ValorInformado()) {
        lbCODCOLCON->SetDown(false);
        return;
    }
    spIncrementarColaborador->SetEnabled(true);
    // The employees of the workstation's competence, in code order: not those admitted after it.
    Filter empregados;
    // The admission limit is added only when the workstation has a competence: a zero reference
    // leaves all the company's employees in the walk.
    empregados.Where("BDCODEMP", edCODEMP->ValorInteger());
    if (const int referencia = Host().GetRefMicro(); referencia != 0)
        empregados.Where("BDDATAADMCOL", FilterOp::LessOrEqual, TReferencia_VEK(referencia).GetUltDiaToDate());
    // The rows are left open on purpose of the walk: Incrementa searches and advances in this same
    // manager, so it must not be reused for another query.
    FDAOColCon->Select(empregados, {"BDCODCOL"});
    if (!FDAOColCon->IsEmpty()) {
        FDAOColCon->First();
        edCODCOL->Vale(FDAOColCon->GetCODCOL());
        edCODCOL->AtualizaDescricao();
    }
    Focaliza({edDATALANC});
}

void TfrPlanilhaLancamentos::edCODCOLEnter(TObject*) {
    spIncrementarColaborador->SetEnabled(lbCODCOLCON->Down() && lbCODCOLCON->Enabled());
}

// The index is worked out from days since 1970: day 0 gives (0 + 11) % 7 = 4, "Quinta-feira". The
// 11 is 4 plus one full week, which keeps the sum positive for earlier dates, where % gives a
// negative remainder: day -1 gives (-1 + 11) % 7 = 3, "Quarta-feira". An invalid or empty date
// blanks the caption.
void TfrPlanilhaLancamentos::AtualizaDiaSemana() {
    const TDateTime_VEK data = edDATALANC->ValidaData() ? edDATALANC->GetData() : TDateTime_VEK();
    // 01/01/1970 was a Thursday.
    lbDiaSemana->SetCaption(data.IsEmpty() ? "" : kDiasSemana[((data.SysDays() % 7) + 11) % 7]);
}

// True means no objection, which includes the cases where there is nothing to compare: no company
// or employee, an invalid or empty date, or no admission found. Runs over several employees
// therefore pass here, and DataParaColaborador applies the descriptor's rule to each one.
bool TfrPlanilhaLancamentos::ValidaDataLancamento() {
    if (!edCODEMP->ValorInformado() || !edCODCOL->ValorInformado() || edDATALANC->Inconsistente()) return true;
    if (!edDATALANC->ValidaData() || edDATALANC->IsEmpty()) return true;
    // A manager of its own, because running this query on FDAOColCon would lose the rows
    // Incrementa walks through.
    auto admissao = TRH_COLCONMGR::CreateMgr(Servico<DbContext>(), this, false);
    if (!admissao->Select_Adm(edCODEMP->ValorInteger(), edCODCOL->ValorInteger())) return true;
    const TDateTime_VEK adm = admissao->GetDATAADMCOL();
    // The admission day itself is accepted: for an admission on 10/03, an entry on 09/03 is
    // refused and one on 10/03 passes.
    if (adm.IsEmpty() || !(edDATALANC->GetData() < adm)) return true;
    DlgWarOk(this, kMsgAdmissao);
    Focaliza({edDATALANC});
    return false;
}

void TfrPlanilhaLancamentos::edDATALANCExit(TObject*) {
    AtualizaDiaSemana();
    // An exit flagged this way is let through unchecked; PodeIniciarProcesso repeats the check
    // before a run.
    if (edDATALANC->GetExitAcima()) return;
    if (edDATALANC->IsEmpty() && !descritor_.dataVaziaValida) return;
    if (!ValidaDataLancamento()) Abort();
}

void TfrPlanilhaLancamentos::edDATALANCKeyDown(TObject*, uint16_t& key, TShiftState shift) {
    if (key != VK_F9 || shift != TShiftState{}) return;
    // Zeroing the key marks it as handled, so F9 triggers nothing further in the edit.
    key = 0;
    ChamaConsulta();
}

void TfrPlanilhaLancamentos::edCODTCAExit(TObject*) {
    if (edCODTCA->GetExitAcima()) return;
    AtualizaClassesVerba();
}

void TfrPlanilhaLancamentos::AtualizaClassesVerba() {
    // Starts again from the descriptor's classes, so that clearing the payroll type, or choosing
    // one without a classification, undoes the narrowing of an earlier choice.
    FClassesVerba = descritor_.classesVerba;
    // A type with its own classification replaces the whole list by that classification and "9".
    if (edCODTCA != nullptr && edCODTCA->ValorInformado() &&
        FDAOTipoFolha->Select_ProcessoLancamentoFA(edCODTCA->ValorInteger()) && !FDAOTipoFolha->GetCLAVER().empty())
        FClassesVerba = {FDAOTipoFolha->GetCLAVER(), "9"};
    edCODVERBA->SetClassificacoes(FClassesVerba);
}

void TfrPlanilhaLancamentos::edCODVERBAExit(TObject* sender) {
    if (edCODVERBA->GetExitAcima() || !edCODVERBA->ValorInformado()) return;
    bool inconsistencia = false;
    edCODVERBAValidar(sender, inconsistencia);
    // The mark outlives this exit: PodeIniciarProcesso and Processo both refuse to go on while it
    // is set. It is set, and the reference format refreshed, before the Abort, because Abort
    // leaves the method at once.
    edCODVERBA->SetInconsistente(inconsistencia);
    edREFLANC->AtualizaFormato();
    if (inconsistencia) Abort();
}

// Only ever raises prInconsistencia, so the caller has to pass it in as false. The refusals come
// first and the questions last, so the user is not asked about a verba that would be turned down
// anyway.
void TfrPlanilhaLancamentos::edCODVERBAValidar(TObject*, bool& prInconsistencia) {
    auto verbas = TVerbasMGR::CreateMgr(Servico<DbContext>(), this, false);
    if (!verbas->SearchVerba(edCODVERBA->ValorInteger())) return;  // the edit refused it already
    const std::string classificacao = verbas->GetCLAVER();
    // Returns void, so "return recusa(...)" shows the message, marks the verba and leaves in one
    // statement.
    auto recusa = [&](const std::string& mensagem) {
        DlgWarOk(this, mensagem);
        prInconsistencia = true;
        Focaliza({edCODVERBA});
    };
    if (!verbas->FN("BDATIVOVER").AsFlag()) return recusa("Verba inativa!");
    // The salário-família is the engine's, from the dependants: never typed, though its group is
    // among the classes a worksheet offers.
    if (ClassificacaoVerba::ComparaClassificacoes(classificacao, kSalarioFamilia)) return recusa(kMsgSalarioFamilia);
    if (!Pertence(classificacao, FClassesVerba)) {
        std::string classes;
        for (const std::string& c : FClassesVerba) classes += (classes.empty() ? "" : ", ") + c;
        return recusa("A verba " + edCODVERBA->Valor() + " não pode ser lançada por esta planilha: escolha uma verba "
                      "das classificações " + classes + ".");
    }
    // During such an import the two rules below are skipped; the inactive, salário-família and
    // class checks above still apply.
    const bool importando = descritor_.importacaoLibera && Host().EstaImportandoConcorrentes();
    if (!importando) {
        // Consigned loans come from their contracts, never from a verba chosen by hand.
        if (ClassificacaoVerba::ComparaClassificacoes(classificacao, kConsignadoPlanilha)) {
            // The edit is emptied rather than marked, and Abort jumps out past the marking in
            // edCODVERBAExit.
            edCODVERBA->Clear();
            Focaliza({edCODVERBA});
            Abort();
        }
        // This is a notice and not a refusal: the verba stays accepted after it.
        if (std::any_of(std::begin(kPensoesPlanilha), std::end(kPensoesPlanilha),
                        [&](const char* p) { return ClassificacaoVerba::ComparaClassificacoes(classificacao, p); }))
            DlgInfOk(this, kMsgPensaoPlanilha);
    }
    // The answer belongs to the verba just checked. Without this reset GravaEmpresa would log the
    // answer given for an earlier one.
    FValidaVerbaFalta.clear();
    if (!descritor_.perguntaFalta || !ClassificacaoVerba::ComparaClassificacoes(classificacao, kFalta)) return;
    // The question's "Sim" opens the absence entry: an installation without it is not asked.
    if (!TPackages_Padrao_VEK::Disponivel(kTelaFaltas, *this)) return;
    // Stored before the dialog opens, so closing it in any way other than "Sim" is logged as a no.
    FValidaVerbaFalta = "Não";
    if (DlgConfSimNao(this, kMsgFalta) != mrYes) return;
    FValidaVerbaFalta = "Sim";
    // The date travels as a value object and not as the edit; when the typed date is invalid the
    // absence entry receives an empty one.
    TListaObj lista{edCODEMP, edCODCOL,
                    TListaItem(std::make_shared<TDateTime_Padrao_VEK>(edDATALANC->ValidaData() ? edDATALANC->GetData()
                                                                                               : TDateTime_VEK()))};
    TForm* faltas = TPackages_Padrao_VEK::CarregaFormParamsObj(kTelaFaltas, this, lista, nullptr,
                                                               [this](TForm&) { pLanFalFormClose(); });
    // The absence goes to its own entry: a worksheet row of it is not what the user chose.
    if (faltas == nullptr) pLanFalFormClose();
}

// Reached when the absence entry closes and also when it could not be opened, so in both cases the
// worksheet is left without the absence verba.
void TfrPlanilhaLancamentos::pLanFalFormClose() {
    edCODVERBA->Clear();
    edCODVERBA->SetInconsistente(false);
    Focaliza({edCODVERBA});
}

void TfrPlanilhaLancamentos::edREFLANCChange(TObject*) { pControlaZerar(); }

// Keeps the rule that the zero box can be checked only while reference and value are both zero.
// Typing 10,00 unchecks and disables it; going back to zero enables it again but does not check
// it. A value that fails validation counts as not zero.
void TfrPlanilhaLancamentos::pControlaZerar() {
    if (ckZerarVerba == nullptr) return;
    const bool zerados = edREFLANC->Zerada() && edVALLANC->ValidaValor() && edVALLANC->GetValor().Raw() == 0;
    if (!zerados) ckZerarVerba->SetChecked(false);
    ckZerarVerba->SetEnabled(zerados);
}

void TfrPlanilhaLancamentos::spLimpaCamposClick(TObject*) { LimpaCampos(); }

void TfrPlanilhaLancamentos::LimpaCampos() {
    // On a screen with the clear button, fields are cleared only while it is down. On a screen
    // without one they are cleared after every run.
    if (spLimpaCampos != nullptr && !(spLimpaCampos->Enabled() && spLimpaCampos->Down())) return;
    // The increment has just put the next employee there.
    if (!FChamadaPeloCalculo && edCODCOL->Enabled() && !spIncrementarColaborador->Down()) edCODCOL->Clear();
    // Disabled fields keep their content, because they hold what the caller fixed. The payroll
    // type may be null here.
    for (TEdit* campo : std::initializer_list<TEdit*>{edDATALANC, edCODVERBA, edCODTCA}) {
        if (campo != nullptr && campo->Enabled()) campo->Clear();
    }
    edCODVERBA->SetInconsistente(false);
    if (edREFLANC->Enabled()) edREFLANC->SetReferencia(Currency());
    if (edVALLANC->Enabled()) edVALLANC->SetValor(Currency());
    AtualizaDiaSemana();
}

void TfrPlanilhaLancamentos::spConsultaClick(TObject*) { ChamaConsulta(); }

void TfrPlanilhaLancamentos::ChamaConsulta() {
    // Screens with four list objects open their query without parameters; the others pass the list
    // built below.
    if (descritor_.objetosLista == 4) {
        TPackages_Padrao_VEK::CarregaForm(descritor_.consulta, edCODCOL);
        return;
    }
    // One member object is reused for each call, so its value has to be refreshed before the list
    // is built.
    FParamChamada->SetValor(FChamadaPeloCalculo);
    TListaObj lista{edCODEMP, edCODCOL, FParamChamada};
    TEdit_Date_Padrao_VEK* fim = edDATAFIM.Get();
    TEdit_Date_Padrao_VEK* inicio = edDATAINI.Get();
    // Either edit may have gone with the caller's form. The dates are added both or not at all,
    // end before start, the same order SetListaObj reads them in.
    if (fim != nullptr && inicio != nullptr) {
        lista.Add(fim);
        lista.Add(inicio);
    }
    TPackages_Padrao_VEK::CarregaFormParamsObj(descritor_.consulta, edCODCOL, lista);
}

void TfrPlanilhaLancamentos::FormClose(TCloseAction& action) {
    // Set by GravaEmpresa after a successful write, so closing without having written anything
    // costs the owner no recalculation. An owner that is no calculation screen fails the cast and
    // is left alone.
    if (FExecutouProcesso) {
        if (auto* grade = dynamic_cast<IRecalculaCalculo*>(Owner())) grade->ExecuteCtrlF5();
    }
    TfrProcesso_Colaborador_Padrao_Folha::FormClose(action);
}

// ---- the run

bool TfrPlanilhaLancamentos::PodeIniciarProcesso() {
    // The first failed check shows its message, moves the focus to the field and stops the rest,
    // so the order below is the order in which the user is led through the fields.
    if (!TfrProcesso_Colaborador_Padrao_Folha::PodeIniciarProcesso()) return false;
    auto recusa = [this](const char* mensagem, TWinControl* campo) {
        DlgInfOk(this, mensagem);
        Focaliza({campo});
        return false;
    };
    if (!edCODVERBA->ValorInformado()) return recusa("Informe o código da verba", edCODVERBA);
    if (edDATALANC->IsEmpty()) return recusa("Informe a data do lançamento", edDATALANC);
    if (edCODTCA != nullptr && !edCODTCA->ValorInformado()) return recusa("Informe o tipo de folha avulsa", edCODTCA);
    if (edCODVERBA->Inconsistente()) return recusa("Verba inválida: corrija o código da verba.", edCODVERBA);
    std::vector<int64_t> codigos;
    // The two filters are parsed here just to reject bad text; SelectProcesso and the log parse
    // them again without looking at the result.
    for (TEdit* filtro : {edCODSINTRAB, edCODCLA}) {
        if (!Codigos(filtro->Text(), codigos)) return recusa(kMsgFiltro, filtro);
    }
    if (!edREFLANC->VerificaRefHoras(0)) return false;
    // A number typed and not left yet has had no check of its own.
    if (!edREFLANC->EmHoras() && !edREFLANC->ValidaValor()) return recusa("Referência inválida.", edREFLANC);
    if (!edVALLANC->ValidaValor()) return recusa("Valor inválido.", edVALLANC);
    // Repeated from the date's exit, which may have been skipped, or passed before the employee
    // was filled in.
    return ValidaDataLancamento();
}

void TfrPlanilhaLancamentos::InicioProcesso() {
    TfrProcesso_Colaborador_Padrao_Folha::InicioProcesso();
    // An answer "for all" given in the last run must not decide the duplicates of this one.
    FStatusProc = spNenhum;
    // Stays false until ChamaProcesso reaches its end, which is how FimProcesso tells a finished
    // run from one that failed.
    FConcluiu = false;
    FComandosEmpresa.clear();
    // LinhasLog prints these descriptions, so they are brought in line with the codes before the
    // run starts.
    edCODVERBA->AtualizaDescricao();
    if (edCODTCA != nullptr) edCODTCA->AtualizaDescricao();
}

void TfrPlanilhaLancamentos::SelectProcesso() {
    TfrProcesso_Colaborador_Padrao_Folha::SelectProcesso();
    const TDateTime_VEK data = edDATALANC->GetData();
    const bool umColaborador = edCODCOL->ValorInformado();
    // The termination is looked up just for a run on one employee. A date equal to the termination
    // still passes; a later one stops the run under Interrompe and gives a notice under the other
    // rules.
    if (umColaborador && descritor_.rescisao != TRegraRescisao::Nenhuma) {
        auto rescisao = TRescisaoMGR::CreateMgr(Servico<DbContext>(), this);
        if (rescisao->Search_Calc(edCODEMP->ValorInteger(), edCODCOL->ValorInteger()) &&
            !rescisao->GetDATARESCISAO().IsEmpty() && rescisao->GetDATARESCISAO() < data) {
            const std::string dia = rescisao->GetDATARESCISAO().ToString();
            if (descritor_.rescisao == TRegraRescisao::Interrompe)
                throw EExceptionTratadaInformativa_VEK("A data do lançamento é posterior à data de rescisão (" + dia + ").");
            DlgInfOk(this, "A data do lançamento é posterior a data da rescisão (" + dia + ").");
        }
    }
    // The entries already stored for this date and verba are read once for the whole run; Processo
    // then finds each employee among them instead of querying each time.
    FPlanLancConsDAO->SelectProcessoPla(EmpresasSelecionadas(), edCODCOL->ValorInteger(), data,
                                        edCODVERBA->ValorInteger(), edCODTCA != nullptr ? edCODTCA->ValorInteger() : 0);
    TParCalculo par;
    par.wFiltraRescisoes = umColaborador || VariasEmpresas() ? descritor_.filtroRescisoesEscolhidos : 2;
    par.wFiltraTransferencias = 2;
    SelecionaColaboradores(data.GetAnoMes(), Codigos(*edCODSINTRAB), Codigos(*edCODCLA), par);
    FLogPlanilha->InicializaVariaveis(true);
    // Zero makes the first employee count as a change of company. The write that this triggers
    // finds nothing, as InicioProcesso emptied the commands.
    FCodEmp = 0;
    FListaCol.clear();
    FListaColUpdate.clear();
    FColaboradores = 0;
    // A single employee is left out because ValidaDataLancamento has already compared the date
    // with that admission.
    if (!umColaborador && descritor_.admissao != TRegraAdmissao::Nenhuma) AvisaAdmitidosDepois();
}

// Those the cursor leaves out because they came after the entry's month are told, not lost.
void TfrPlanilhaLancamentos::AvisaAdmitidosDepois() {
    // The limit is the month's end and not the entry's date: for an entry on 15/03, someone
    // admitted on 20/03 is left to DataParaColaborador, and someone admitted on 02/04 is reported
    // here.
    const TDateTime_VEK fimDoMes = edDATALANC->GetData().LastDayOfMonth();
    DbContext& db = Servico<DbContext>();
    const std::vector<int64_t> sindicatos = Codigos(*edCODSINTRAB), classes = Codigos(*edCODCLA);
    for (const TConsultaPlanilhaLancamentos::Admitido& a :
         TConsultaPlanilhaLancamentos::AdmitidosDepois(db, EmpresasSelecionadas(), fimDoMes)) {
        const int empresa = a.empresa, colaborador = a.colaborador;
        const TDateTime_VEK admissao = a.admissao;
        if (!sindicatos.empty() || !classes.empty()) {
            // The contract is read at the month of admission, since at the entry's month this
            // employee had none yet. It is loaded only when a filter is filled in, to spare a
            // query per person.
            const TRHCOLAB_CONTR contrato =
                TRHCOLAB_CONTR::Carrega(db, empresa, colaborador, TReferencia_VEK::OfDate(admissao));
            // Someone the union or class filter would have left out anyway gets no notice.
            if (!TParCalculo::AdmiteCodigo(sindicatos, contrato.GetCodSindicato()) ||
                !TParCalculo::AdmiteCodigo(classes, contrato.GetCodClasse()))
                continue;
        }
        Inconsistencias->Add_Atencao("Empresa: " + std::to_string(empresa) + ", Colaborador: " +
                                     std::to_string(colaborador) + " - " + a.nome +
                                     ". Admitido em " + admissao.ToString() +
                                     ", depois da data do lançamento: nada foi lançado.");
    }
}

void TfrPlanilhaLancamentos::ChamaProcesso() {
    // The base runs the employees. The last company has no change of company after it, so its
    // commands are still waiting when this returns and need the write below.
    TfrProcesso_Colaborador_Padrao_Folha::ChamaProcesso();
    // A cancel keeps what the run wrote before it, as a finished run keeps all of it.
    GravaEmpresa();
    // An exception above skips this line, and FimProcesso then shows no closing message and does
    // not advance the employee.
    FConcluiu = true;
}

// Gives the date to write for the current employee, or an empty one when nothing is to be written;
// the caller must test for that. armazenado tells whether an entry already exists.
TDateTime_VEK TfrPlanilhaLancamentos::DataParaColaborador(bool armazenado) {
    const TDateTime_VEK data = edDATALANC->GetData();
    const TRHCOLAB_CONTR& colaborador = ColaboradorAtual();
    const TDateTime_VEK admissao = colaborador.GetDataAdmissao();
    if (descritor_.admissao == TRegraAdmissao::Nenhuma || admissao.IsEmpty() || !(data < admissao)) return data;
    // Under this rule an entry already stored keeps the typed date even before the admission; only
    // new ones are held back.
    if (descritor_.admissao == TRegraAdmissao::SomenteInclusao && armazenado) return data;
    // An entry on 05/03 for an admission on 10/03 moves to 10/03. With an admission on 10/04 the
    // months differ, so a notice is added and nothing is written.
    if (descritor_.admissao == TRegraAdmissao::MoveNoMes && admissao.GetAnoMes() == data.GetAnoMes()) return admissao;
    Inconsistencias->Add_Atencao("Empresa: " + std::to_string(GetCODEMP()) + ", Colaborador: " +
                                 std::to_string(GetCODCOL()) + " - " + colaborador.GetNomCol() + ". Admitido em " +
                                 admissao.ToString() + ", depois da data do lançamento: nada foi lançado.");
    return {};
}

bool TfrPlanilhaLancamentos::IncidenciaIrrfRecusada() {
    // edCODTCA is read without a null test, so a descriptor with regraIncidenciaIrrf must also
    // have tipoFolhaAvulsa.
    if (!descritor_.regraIncidenciaIrrf || edCODTCA->ValorInteger() != kTipoFolhaIncidenciaIrrf) return false;
    const int verba = edCODVERBA->ValorInteger();
    const std::optional<int> irrf =
        TConsultaPlanilhaLancamentos::IncidenciaIrrf(Servico<DbContext>(), verba, edDATALANC->GetData().GetAnoMes());
    // No incidence found for the verba at that month means there is nothing to object to.
    if (!irrf) return false;
    const int incidencia = *irrf;
    if (std::find(std::begin(kIncidenciasIrrfSo1XX), std::end(kIncidenciasIrrfSo1XX), incidencia) ==
        std::end(kIncidenciasIrrfSo1XX))
        return false;
    const int categoria = ColaboradorAtual().GetCategoriaESocial();
    // Categories 100 to 199 are accepted: 101 passes, 701 is refused with a notice.
    if (categoria >= 100 && categoria <= 199) return false;
    Inconsistencias->Add_Atencao("Empresa: " + std::to_string(GetCODEMP()) + ", Colaborador: " +
                                 std::to_string(GetCODCOL()) + ". " +
                                 "Não é permitido lançamento de rubricas com incidência de IRRF iguais à [14, 34, 54, "
                                 "94, 9024, 9034, 9054, 9834] para categoria diferente de 1XX.");
    return true;
}

int TfrPlanilhaLancamentos::PerguntaDuplicado() const {
    const TPlanilhaLancMGR& row = *FPlanLancConsDAO;
    // A null contract type is read as 0 and falls to "colaborador", the wording for all values but
    // 1 and 2.
    const int contr = row.FN("BDCONTRCOL").IsNull() ? 0 : row.FN("BDCONTRCOL").AsInteger();
    const char* tipo = contr == 1 ? "contribuinte " : contr == 2 ? "terceiro " : "colaborador ";
    std::string valores;
    // Amounts equal to zero are left out, and " e " joins the two only when both are there.
    if (row.GetReferencia().Raw() != 0) valores = "com a referência " + row.GetReferencia().ToString(2, true);
    if (row.GetValor().Raw() != 0)
        valores += std::string(valores.empty() ? "" : " e ") + "com o valor " + row.GetValor().ToString(2, true);
    std::string texto = "O " + std::string(tipo) + row.FN("BDCODCOL").AsString() + " - " + row.FN("BDNOMCOL").AsString() +
                        "\nda empresa " + row.FN("BDCODEMP").AsString() + " - " + row.FN("BDNOMEMP").AsString() +
                        "\njá possui a verba " + row.FN("BDCODVER").AsString() + " - " +
                        row.FN("BDDESCVER").AsString() + " lançada no dia " + edDATALANC->Text() + " " + valores;
    if (descritor_.linhaOrigem)
        texto += row.GetOrigem() == TPlanilhaLancMGR::kOrigemCartaoPonto ? "\na partir do cartão ponto"
                                                                         : "\na partir da planilha de lançamentos";
    texto += "\n\nO que fazer?";
    if (edCODEMP->ValorInformado() && edCODCOL->ValorInformado()) {
        return MessageDlgVEK(this, texto, TMsgDlgType::mtConfirmation,
                             {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbIgnore, TMsgDlgBtn::mbCancel},
                             {"Somar", "Substituir", "Ignorar", "Cancelar"});
    }
    return MessageDlgVEK(this, texto, TMsgDlgType::mtConfirmation,
                         {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbIgnore, TMsgDlgBtn::mbYesToAll,
                          TMsgDlgBtn::mbNoToAll, TMsgDlgBtn::mbAbort, TMsgDlgBtn::mbCancel},
                         {"Somar", "Substituir", "Ignorar", "Somar todos", "Substituir todos", "Ignorar todos", "Cancelar"});
}

void TfrPlanilhaLancamentos::Processo() {
    if (edCODVERBA->Inconsistente() || (edCODTCA != nullptr && edCODTCA->Inconsistente())) return;
    // Counted before any rule can skip the employee, so the "nobody selected" message of
    // FimProcesso means the selection was empty, not that nothing was written.
    ++FColaboradores;
    const int empresa = GetCODEMP(), colaborador = GetCODCOL();
    if (empresa != FCodEmp) {
        // FCodEmp must still be the previous company during this call, because the write logs
        // under it; the new code is taken afterwards. A company makes a single script as long as
        // its employees come one after another.
        GravaEmpresa();
        FCodEmp = empresa;
    }
    // The date is left empty here and filled in further down, once DataParaColaborador has judged
    // the admission.
    TLancamentoPlanilha lancamento{empresa, colaborador, edCODVERBA->ValorInteger(),
                                   edCODTCA != nullptr ? edCODTCA->ValorInteger() : 0, {},
                                   edREFLANC->GetReferencia(), edVALLANC->GetValor(),
                                   ckZerarVerba != nullptr && ckZerarVerba->Checked()};
    if (!FPlanLancConsDAO->IsEmpty() && FPlanLancConsDAO->SearchKey({"BDCODEMP", "BDCODCOL"}, {empresa, colaborador})) {
        // Relies on the order of the enum: an answer "for all" ranks at spSomarTodos or above and
        // silences the question, while an answer for one employee ranks below and is asked again
        // at the next duplicate.
        if (FStatusProc < spSomarTodos) {
            // An import has nobody to answer, so the stored entry is replaced as if "Substituir"
            // had been chosen.
            const int resposta = descritor_.importacaoLibera && Host().EstaImportandoConcorrentes()
                                     ? static_cast<int>(mrNo)
                                     : PerguntaDuplicado();
            switch (resposta) {
                case mrYes: FStatusProc = spSomar; break;
                case mrNo: FStatusProc = spSubstituir; break;
                case mrIgnore: FStatusProc = spIgnorar; break;
                case mrYesToAll: FStatusProc = spSomarTodos; break;
                case mrNoToAll: FStatusProc = spSubstituirTodos; break;
                case mrAbort: FStatusProc = spIgnorarTodos; break;
                // Covers "Cancelar" and any other way of closing the dialog.
                default: FStatusProc = spCancelar; break;
            }
        }
        if (FStatusProc == spIgnorar || FStatusProc == spIgnorarTodos || FStatusProc == spCancelar) return;
        if (FStatusProc == spSomar || FStatusProc == spSomarTodos) {
            // Hours and minutes cannot be added as decimals, so the special sum is used when the
            // screen allows it, the stored reference is in hours and the verba is measured in
            // hours. All three must hold.
            const bool horas = descritor_.somaHoras && FPlanLancConsDAO->GetRefEmHoras() &&
                               FPlanLancConsDAO->FN("BDTIPOREFVER").AsInteger() == kReferenciaEmHoras;
            lancamento.referencia = horas ? SomaHorasMinutos(lancamento.referencia, FPlanLancConsDAO->GetReferencia())
                                          : lancamento.referencia + FPlanLancConsDAO->GetReferencia();
            // With 100 typed and 50 stored, "Somar" writes 150; "Substituir" skips this block and
            // writes the typed 100.
            lancamento.valor = lancamento.valor + FPlanLancConsDAO->GetValor();
        }
        lancamento.data = DataParaColaborador(true);
        if (lancamento.data.IsEmpty()) return;
        // The stored date goes along with the new one because DataParaColaborador may have moved
        // the entry to another day.
        FComandosEmpresa.push_back(FPlanLancCadDAO->ComandoUpdateProcessoPla(lancamento, FPlanLancConsDAO->GetData()));
        Junta(FListaColUpdate, colaborador);
        return;
    }
    // Reached for new entries only: an employee who already has the entry left the method above
    // without this check.
    if (IncidenciaIrrfRecusada()) return;
    lancamento.data = DataParaColaborador(false);
    if (lancamento.data.IsEmpty()) return;
    FComandosEmpresa.push_back(FPlanLancCadDAO->ComandoInsertProcessoPla(lancamento));
    Junta(FListaCol, colaborador);
}

std::string TfrPlanilhaLancamentos::GetDescricaoEdit(const TEdit& edit, const char* tabela, const char* codigo,
                                                     const char* descricao) const {
    const std::vector<int64_t> codigos = Codigos(edit);
    if (codigos.empty()) return "Todos";
    if (codigos.size() > 1) {
        std::string lista;
        for (int64_t c : codigos) lista += (lista.empty() ? "" : ",") + std::to_string(c);
        return "Selecionados (" + lista + ")";
    }
    return std::to_string(codigos.front()) + " - " +
           TConsultaPlanilhaLancamentos::Descricao(Servico<DbContext>(), tabela, codigo, descricao, codigos.front());
}

std::vector<std::string> TfrPlanilhaLancamentos::LinhasLog() const {
    // A run on one employee needs no list of codes, as GravaEmpresa puts that code in the log's
    // main data; the short "[Incluido]" or "[Alterado]" is enough.
    const bool umColaborador = edCODCOL->ValorInformado();
    std::vector<std::string> linhas;
    if (!FListaCol.empty()) linhas.push_back(umColaborador ? "[Incluido]" : "Colaborador(es) [Incluidos]: " + FListaCol);
    if (!FListaColUpdate.empty())
        linhas.push_back(umColaborador ? "[Alterado]" : "Colaborador(es) [Alterados]: " + FListaColUpdate);
    linhas.push_back(lbDATALANC->Caption() + " " + edDATALANC->Text());
    if (edCODTCA != nullptr)
        linhas.push_back(lbCODTCA->Caption() + " " + edCODTCA->Valor() + " - " + edCODTCA->Descricao());
    linhas.push_back(lbCODVERBA->Caption() + " " + edCODVERBA->Valor() + " - " + edCODVERBA->Descricao());
    linhas.push_back(lbREFLANC->Caption() + " " + edREFLANC->GetReferencia().ToString(2, true));
    linhas.push_back(lbVALLANC->Caption() + " " + edVALLANC->GetValor().ToString(2, true));
    if (ckZerarVerba != nullptr) linhas.push_back(ckZerarVerba->Caption() + (ckZerarVerba->Checked() ? " Sim" : " Não"));
    linhas.push_back(lbCODSINTRAB->Caption() + " " +
                     GetDescricaoEdit(*edCODSINTRAB, "KPX_BASE_TSINDTRAB", "BDCODSINTRAB", "BDDESCSINTRAB"));
    linhas.push_back(lbCODCLA->Caption() + " " + GetDescricaoEdit(*edCODCLA, "KPX_BASE_TCLASSE", "BDCODCLA", "BDDESCCLA"));
    return linhas;
}

void TfrPlanilhaLancamentos::GravaEmpresa() {
    // The commands are taken out of the member before they run, so a script that fails is not
    // tried again by a later call. The clear is needed because a moved-from vector has no
    // guaranteed content.
    std::vector<SqlCommand> script = std::move(FComandosEmpresa);
    FComandosEmpresa.clear();
    // A company where everyone was skipped gets no script and so no log entry either.
    if (!script.empty()) {
        FLogPlanilha->InicializaVariaveis(true);
        FLogPlanilha->SetDadosPrincipais("BDCODEMP", FCodEmp);
        if (edCODCOL->ValorInformado()) FLogPlanilha->SetDadosPrincipais("BDCODCOL", edCODCOL->ValorInteger());
        FLogPlanilha->SetTipoAcao(taProcesso);
        // LinhasLog reads FListaCol and FListaColUpdate, so it has to run before they are emptied
        // at the end of this method.
        FLogPlanilha->AddAcao(LinhasLog());
        if (descritor_.perguntaFalta && !FValidaVerbaFalta.empty()) FLogPlanilha->AddAcao(kLinhaFalta + FValidaVerbaFalta);
        script.push_back(FLogPlanilha->ComandoLogger());
        FLogPlanilha->InicializaVariaveis(true);
        // The company's entries and their audit entry land together or not at all.
        try {
            FPlanLancCadDAO->Executa_Script(script);
        } catch (const EScriptError& erro) {
            // Rethrown with the company's code, as a run may cover several and those before this
            // one are already written.
            throw Error("Os lançamentos da empresa " + std::to_string(FCodEmp) + " não foram gravados: " +
                        MotivoDaFalha(erro));
        }
        FExecutouProcesso = true;
    }
    FListaCol.clear();
    FListaColUpdate.clear();
}

void TfrPlanilhaLancamentos::FimProcesso() {
    // What a failed company gathered is not written.
    FComandosEmpresa.clear();
    // The messages and the move to the next employee wait until the base has closed the run.
    TfrProcesso_Colaborador_Padrao_Folha::FimProcesso();
    if (FConcluiu) {
        // Cancelling at the duplicate question has its own message. A run cancelled in another way
        // shows none of these, unless no employee was reached.
        if (FStatusProc == spCancelar)
            DlgInfOk(this, kMsgCancelado);
        else if (FColaboradores == 0)
            DlgInfOk(this, kMsgNenhum);
        else if (!Cancelado())
            DlgInfOk(this, kMsgSucesso);
        Incrementa();
    }
    // Clearing comes after Incrementa, which needs the current code in the edit, and before
    // PosicionaFocus, which may put the caller's date back.
    LimpaCampos();
    PosicionaFocus();
}

void TfrPlanilhaLancamentos::Incrementa() {
    // Needs the toggle down, a code in the edit and the rows opened by lbCODCOLCONClickCongela.
    if (!spIncrementarColaborador->Down() || !edCODCOL->ValorInformado() || !FDAOColCon->Active()) return;
    // Finds the position again by code, since the user may have typed another employee meanwhile.
    // A code outside the rows leaves the edit as it is.
    if (!FDAOColCon->SearchKey({"BDCODCOL"}, {edCODCOL->ValorInteger()})) return;
    // With employees 3, 7 and 9, the edit goes from 7 to 9 and then stays at 9, as there is no
    // wrap back to the first.
    if (FDAOColCon->RecNo() < FDAOColCon->RecordCount()) FDAOColCon->Next();
    edCODCOL->Vale(FDAOColCon->GetCODCOL());
    edCODCOL->AtualizaDescricao();
}

}  // namespace pm
