/*
 * Lists employees' leave situations for a reference month, lets one be picked for the situation
 * entry form, and deletes one with its audit log. The filter comes from an employee edit, either
 * the form's owner or one found in a received object list; PassouEditColaborador turns it into
 * empresas_ and colaboradores_, and AbreLista queries with them. Deletion passes through the
 * user's rights, the posting locks and the intermittent payroll check before TGravaAfastamento
 * does the work, and then reloads with the same filter.
 */
#include "calc/general/TfrConsultaSituacoesFolha.h"

#include <exception>

#include "calc/general/TGravaAfastamento.h"
#include "calc/general/TfrLancaSituacaoCalculo.h"
#include "platform/core/Texts.h"
#include "platform/dao/TemBloqueioDeLancamentos.h"
#include "platform/db/DbContext.h"
#include "platform/staff/company/TEmpresasMGR.h"
#include "platform/staff/events/TKPX_EMP_TINTERMITENTEMGR.h"
#include "platform/staff/events/TSitColMGR.h"
#include "platform/staff/managers/TRH_COLCONMGR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/veklink/THostContext.h"

namespace pm {
namespace {

constexpr const char* kCaption = "Consulta de situações (afastamentos)";
// The rights and the posting locks of the situations are those of the HR situation screen.
constexpr const char* kTelaSituacao = "TfrLancamentoSituacaoColaborador";
constexpr const char* kRecursoSituacao = "frLancamentoSituacaoColaborador";
constexpr const char* kFolhasIntermitentes =
    "Não foi possível excluir o lançamento de situação, pois o mesmo já possui cálculos de intermitentes gravados.";


}  // namespace

TfrConsultaSituacoesFolha::TfrConsultaSituacoesFolha(TComponent* owner) : TfrConsulta_Padrao_VEK(owner) {
    SetCaption(kCaption);
    fcSituacoes = Add<TFieldsContainerFolha>("fcSituacoes");
    static constexpr std::pair<const char*, const char*> kColunas[] = {
        {"bdcodsit", "Código"},
        {"bddescsit", "Descrição da situação"},
        {"bddatainisefip", "Data inicial Sefip"},
        {"bddatainisit", "Data inicial situação"},
        {"bddatafimsit", "Data final situação"},
        {"bddataestab", "Estabilidade até"},
        {"bdcoddoe", "Cód. doença"},
        {"bddescdoe", "Doença"},
        {"bdtipoacid", "Tipo acidente"},
        {"bdcodmed", "Cód. médico"},
        {"bdnommed", "Médico"},
        {"bdcodsintrab", "Cód. sindicato"},
        {"bddescsintrab", "Sindicato"},
        {"bdobservacao", "Observação"},
        {"bdcovid19", "Covid-19"},
    };
    for (const auto& [coluna, titulo] : kColunas) fcSituacoes->AddColuna(coluna, titulo);
    // Company and employee are not shown but have to stay in the grid: the deletion and its checks
    // read both codes from the row.
    fcSituacoes->AddColuna("bdcodemp", "Empresa").SetVisivel(false);
    fcSituacoes->AddColuna("bdcodcol", "Colaborador").SetVisivel(false);
    fcSituacoes->SetPrivilegioForm(kTelaSituacao);
    fcSituacoes->SetGrid(grGrid_Padrao_VEK);
    SetExclusao(TExclusaoConsulta::Registro);
    // the deletion takes the leave's events and clean-ups with it, in one transaction
    spExcluir->OnClick = Method(this, &TfrConsultaSituacoesFolha::spExcluirSituacaoClick);
}

// Defined here, where the manager classes are complete types, because destroying a std::unique_ptr
// needs the full definition of what it holds.
TfrConsultaSituacoesFolha::~TfrConsultaSituacoesFolha() = default;

TDAOFactory* TfrConsultaSituacoesFolha::SetDAOFactory() {
    DbContext& db = Servico<DbContext>();
    // This manager feeds the grid and is the one returned to the base form. The three below are
    // only used for lookups: names for the caption and the intermittent payroll check.
    FSituacoes = Possui(TSitColMGR::CreateMgr(db, this, false));
    FDAOCol = std::make_unique<TRH_COLCONMGR>(db, this, false);
    FDAOEmp = std::make_unique<TEmpresasMGR>(db, this, false);
    FDAOIntermitente = std::make_unique<TKPX_EMP_TINTERMITENTEMGR>(db, this, false);
    return FSituacoes;
}

void TfrConsultaSituacoesFolha::FormCreate() {
    TfrConsulta_Padrao_VEK::FormCreate();
    // Without an owning edit the list opens unfiltered; a list of objects passed later can still
    // narrow it through SetListaObj.
    if (auto* edit = dynamic_cast<TEdit_Codigo_Padrao*>(Owner()))
        PassouEditColaborador(*edit);
    else
        AbreLista();
}

void TfrConsultaSituacoesFolha::SetListaObj(const TListaObj& lista) {
    TfrConsulta_Padrao_VEK::SetListaObj(lista);
    for (int i = 0; i < lista.Count(); ++i) {
        auto* edit = lista.As<TEdit_Codigo_Padrao>(i);
        // The employee edit is recognised by having a master, its company; edits without one are
        // skipped, and the first match ends the search.
        if (edit == nullptr || edit->MasterEdits().empty()) continue;
        PassouEditColaborador(*edit);
        // Unlike the opening in FormCreate, the query here replaces rows the grid may already be
        // showing, so it is redrawn.
        RefreshGrid();
        return;
    }
}

void TfrConsultaSituacoesFolha::PassouEditColaborador(TEdit_Codigo_Padrao& edit) {
    // The method can run more than once on the same form, so the codes of an earlier edit are
    // dropped before new ones are added.
    empresas_.clear();
    colaboradores_.clear();
    std::string caption = kCaption;
    // Only the first master is considered as the company; an edit without masters leaves both
    // filters empty and the plain caption.
    TEdit_Codigo_Padrao* empresa = edit.MasterEdits().empty() ? nullptr : edit.MasterEdits().front();
    const auto* multipla = dynamic_cast<const TEdit_Codigo_Search_VEK*>(empresa);
    // only one company typed narrows the list: a selection of several lists them all
    if (empresa != nullptr && empresa->ValorInteger() > 0 && (multipla == nullptr || !multipla->MultiSelecao())) {
        const int codEmp = empresa->ValorInteger();
        empresas_.push_back(codEmp);
        FDAOEmp->SelectConsultaSituacao(codEmp);
        caption += "   Empresa: " + std::to_string(codEmp) + " - " +
                   (FDAOEmp->IsEmpty() ? std::string() : std::string(Trim(FDAOEmp->GetNOMEMP())));
        // An employee code is used only together with a company, since it is looked up by the
        // pair. If the lookup finds nothing the code still filters, and the caption shows it with
        // a blank name.
        if (edit.ValorInteger() > 0) {
            const int codCol = edit.ValorInteger();
            colaboradores_.push_back(codCol);
            FDAOCol->Select_Adm(codEmp, codCol);
            caption += ", Colaborador: " + std::to_string(codCol) + " - " +
                       (FDAOCol->IsEmpty() ? std::string() : std::string(Trim(FDAOCol->GetNOMCOL())));
        }
    }
    SetCaption(caption);
    AbreLista();
}

void TfrConsultaSituacoesFolha::AbreLista() {
    const THostContext& host = Host();
    // The reference falls back in steps: the workstation's, then WP_REFERENCIA, and if both are 0
    // the month of the system date.
    int referencia = host.GetRefMicro() != 0 ? host.GetRefMicro() : host.WP_REFERENCIA();
    if (referencia == 0) referencia = TDateTime_VEK::SystemDate().GetAnoMes();
    FSituacoes->getConsultaSituacoes(empresas_, colaboradores_, referencia);
}

bool TfrConsultaSituacoesFolha::ExecuteRetornoConsulta(int registro) {
    auto* entrada = dynamic_cast<TfrLancaSituacaoCalculo*>(Owner());
    // Only the situation entry form takes a picked row. For other owners the false result says
    // that nothing was returned to them.
    if (entrada == nullptr) return false;
    // A negative record means no row was chosen, which the entry form is told explicitly;
    // otherwise the row is handed over by its Sefip start date.
    if (registro < 0)
        entrada->NenhumaEscolhida();
    else
        entrada->CarregaEscolhida(grGrid_Padrao_VEK->Valor(registro, "bddatainisefip").AsDate());
    return true;
}

bool TfrConsultaSituacoesFolha::getPermissaoExcluir(int registro) {
    const int empresa = grGrid_Padrao_VEK->Valor(registro, "bdcodemp").AsInt32();
    const int colaborador = grGrid_Padrao_VEK->Valor(registro, "bdcodcol").AsInt32();
    const TDateTime_VEK inicio = grGrid_Padrao_VEK->Valor(registro, "bddatainisefip").AsDate();
    const TDateTime_VEK fim = grGrid_Padrao_VEK->Valor(registro, "bddatafimsit").AsDate();
    const TUsuario& usuario = Host().Usuario();
    // The Sefip start, the situation's start and its end are each checked, and one locked date is
    // enough to refuse. Empty dates are skipped, so a leave without an end date is judged by its
    // starts.
    for (const TDateTime_VEK& data : {inicio, grGrid_Padrao_VEK->Valor(registro, "bddatainisit").AsDate(), fim}) {
        if (data.IsEmpty() || !TemBloqueioDeLancamentos(Servico<DbContext>(), empresa, data, kRecursoSituacao, usuario.codigo))
            continue;
        DlgWarOk(this, "A data " + data.ToString() + " da empresa " + std::to_string(empresa) +
                           " está bloqueada para lançamentos de situação. Verifique o bloqueio de lançamentos.");
        return false;
    }
    // Checked over the period from the Sefip start to the end date, as calls already calculated
    // within it would conflict with removing the leave.
    if (FDAOIntermitente->TemFolhaNoPeriodo(empresa, colaborador, inicio, fim)) {
        DlgInfOk(this, kFolhasIntermitentes);
        return false;
    }
    return true;
}

void TfrConsultaSituacoesFolha::spExcluirSituacaoClick(TObject*) {
    // The cheap tests come first: rights, then a current row, then locks and payrolls. The user is
    // asked to confirm only a deletion that has passed them.
    if (!Permissoes().Exclui()) {
        DlgWarOk(this, "Usuário sem permissão para excluir registros nesta tela!");
        return;
    }
    const int registro = grGrid_Padrao_VEK->RegistroAtual();
    if (registro < 0) {
        DlgWarOk(this, "Não há registros para serem excluídos!");
        return;
    }
    if (!getPermissaoExcluir(registro)) return;
    if (DlgConfSimNao(this, "Confirma a exclusão do registro?", TMsgDlgBtn::mbNo) != mrYes) return;
    // Copied before anything is deleted: these values identify the leave to both the log and the
    // deletion.
    const int empresa = grGrid_Padrao_VEK->Valor(registro, "bdcodemp").AsInt32();
    const int colaborador = grGrid_Padrao_VEK->Valor(registro, "bdcodcol").AsInt32();
    const TDateTime_VEK inicio = grGrid_Padrao_VEK->Valor(registro, "bddatainisefip").AsDate();
    const TDateTime_VEK fim = grGrid_Padrao_VEK->Valor(registro, "bddatafimsit").AsDate();
    // The log is prepared while the row is still in the grid, since its texts are read from there.
    // Company, employee and start date go in as the main data.
    auto* log = Create<TLogEvent>(this, TSitColMGR::kTable, taExclusao);
    log->SetForm(PrivilegioForm());
    log->SetDadosPrincipais("BDCODEMP", empresa);
    log->SetDadosPrincipais("BDCODCOL", colaborador);
    log->SetDadosPrincipais("BDDATAINISEFIP", inicio);
    for (const auto& coluna : grGrid_Padrao_VEK->Colunas()) {
        const std::string texto = grGrid_Padrao_VEK->Texto(registro, coluna.coluna);
        // Only visible columns with text are logged, as the user saw them. The hidden company and
        // employee columns are already covered by the main data above.
        if (coluna.visivel && !texto.empty()) log->AddAcao("[Exclusão] " + coluna.titulo + ": " + texto);
    }
    try {
        // The log's command travels with the deletion instead of being run separately, so the
        // audit entry belongs to the same operation.
        TGravaAfastamento::ExcluiComAuditoria(Servico<DbContext>(), this, empresa, colaborador, inicio, fim,
                                              log->ComandoLogger());
    } catch (const std::exception& erro) {
        // The log component is destroyed on failure as well as on success; owned by the form, it
        // would otherwise stay until the form closes. The list is not reloaded here, so the row
        // remains on screen.
        DestroyComponent(log);
        MessageDlgVEK(this, std::string("O registro não foi excluído: ") + erro.what(), TMsgDlgType::mtError,
                      {TMsgDlgBtn::mbOK});
        return;
    }
    DestroyComponent(log);
    // Runs the query again with the filter kept in empresas_ and colaboradores_, then redraws the
    // grid, so the deleted row disappears without losing the narrowing.
    AbreLista();
    RefreshGrid();
}

}  // namespace pm
