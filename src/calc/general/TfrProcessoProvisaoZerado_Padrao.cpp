/*
 * Runs the entry of zeroed provisions for both the 13th salary and the vacation screens, which
 * differ only in the descriptor they hand to one shared form. The descriptor supplies the titles,
 * the competence edit's name, the hint, the error prefix and the factory of the provision manager.
 * FormCreate builds that manager, so it must run before a confirm, which reads and writes through
 * it. SetListaObj can prefill the company, employee and competence from the calling screen.
 * Confirming validates the fields, gathers the commands of the selected rows and executes them as
 * one script.
 */
#include "calc/general/TfrProcessoProvisaoZerado_Padrao.h"

#include <exception>
#include <vector>

#include "calc/general/TfrProcessoProvisao13Zerado.h"
#include "calc/general/TfrProcessoProvisaoFeriasZerado.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/TProvisao13MGR.h"
#include "platform/paycontrols/verbas/TProvisaoFeriasMGR.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TImage.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"

namespace pm {
namespace {

constexpr const char* kInformacao =
    "Informar, no campo competência, a partir de quando o cliente deseja começar a fazer a provisão novamente.\n"
    "Exemplo: Se o cliente deseja reiniciar o processo de provisão a partir de 01/2022, então deve informar 01/2022 no campo competência.\n"
    "O processo \"sabe\" que deve gravar informação ZERADA na competência anterior à informada.";

// Widens the int codes of the edits to the int64_t vector that Select_ParaZeramento receives; an
// empty selection stays empty.
std::vector<int64_t> Codigos(const std::vector<int>& codigos) { return {codigos.begin(), codigos.end()}; }

}  // namespace

const TDescritorProvisaoZerada& DescritorProvisao13Zerada() {
    // Built on the first call and kept until the program ends, so the returned reference outlives
    // every form that uses it.
    static const TDescritorProvisaoZerada d{
        "TfrProcessoProvisao13Zerado", "Inclusão de valores zerados - ^Provisão de 13º ^Salário", "edREFP13",
        "|F11 - Selecionar, Ctrl + F11 - Tira seleção", "Erro ao gravar provisão de 13º salário zerada: ",
        [](DbContext& db, TComponent* owner) -> std::unique_ptr<TProvisaoMGR> { return TProvisao13MGR::CreateMgr(db, owner); }};
    return d;
}

const TDescritorProvisaoZerada& DescritorProvisaoFeriasZerada() {
    static const TDescritorProvisaoZerada d{
        "TfrProcessoProvisaoFeriasZerado", "Inclusão de valores zerados - ^Provisão de férias", "edREFPFER", "",
        "Erro ao gravar provisão de férias zerada: ",
        [](DbContext& db, TComponent* owner) -> std::unique_ptr<TProvisaoMGR> {
            // The factory's result converts to the base manager pointer, which lets the form work
            // without knowing which provision it handles.
            return TProvisaoFeriasMGR::CreateMgr(db, owner);
        }};
    return d;
}

TfrProcessoProvisaoZerado_Padrao::TfrProcessoProvisaoZerado_Padrao(TComponent* owner,
                                                                   const TDescritorProvisaoZerada& descritor)
    : TfrDadosComplementaresPadrao(owner), descritor_(descritor) {
    SetCaption(descritor.titulo);
    lbCODEMP = Add<TLabel>("lbCODEMP");
    lbCODEMP->SetCaption("Empresa:");
    edCODEMP = Add<TEdit_Codigo_Search_VEK>("edCODEMP");
    edCODEMP->SetPesquisaEmpresas();
    edCODEMP->SetMultiSelecao(true);
    lbCODCOL = Add<TLabel>("lbCODCOL");
    lbCODCOL->SetCaption("Colaborador:");
    edCODCOL = Add<TEdit_Codigo_Search_Folha>("edCODCOL");
    edCODCOL->SetPesquisa("VW_COLABORADORES_REF_ATUAL", "BDCODCOL", "BDNOMCOL");
    edCODCOL->SetConsulta("TfrConsultaColCon");
    // Ties the employee search to the company edit, which therefore has to be created first.
    edCODCOL->SetMasterEdit(edCODEMP);
    edCODCOL->SetMaxLength(6);
    edCODCOL->SetMultiSelecao(true);
    // The cast gives both edits one common pointer type, which the braced list needs for its
    // element type to be deduced.
    for (TEdit_Codigo_Search_VEK* e : {edCODEMP, static_cast<TEdit_Codigo_Search_VEK*>(edCODCOL)})
        e->SetHint(descritor.dicaCodigos);
    lbCompetencia = Add<TLabel>("lbCompetencia");
    lbCompetencia->SetCaption("Competência:");
    // The component name comes from the descriptor: edREFP13 on one screen, edREFPFER on the
    // other.
    edCompetencia = Add<TEdit_Competencia_VEK>(descritor.competencia);
    iminfoCompetencia = Add<TImage>("iminfoCompetencia");
    iminfoCompetencia->SetHint(kInformacao);
}

TfrProcessoProvisaoZerado_Padrao::~TfrProcessoProvisaoZerado_Padrao() = default;

void TfrProcessoProvisaoZerado_Padrao::FormCreate() {
    TfrDadosComplementaresPadrao::FormCreate();
    manager_ = descritor_.manager(Servico<DbContext>(), this);
    // FDAOProvisao is a non-owning pointer to the object manager_ holds; FormDestroy clears it
    // before the manager is released, so it never dangles.
    FDAOProvisao = manager_.get();
}

void TfrProcessoProvisaoZerado_Padrao::FormDestroy() {
    FDAOProvisao = nullptr;
    manager_.reset();
    TfrDadosComplementaresPadrao::FormDestroy();
}

// [company edit, employee edit, competence edit] of the accrual run: the codes typed there and its
// competence.
void TfrProcessoProvisaoZerado_Padrao::SetListaObj(const TListaObj& lista) {
    TfrDadosComplementaresPadrao::SetListaObj(lista);
    // With fewer than three objects nothing is prefilled, as the positions below are fixed.
    if (lista.Count() < 3) return;
    if (const auto* empresa = lista.As<TEdit_Codigo_Search_VEK>(0)) {
        if (empresa->ValorInformado()) {
            edCODEMP->SetText(std::string(empresa->Text()));
            edCODEMP->AtualizaDescricao();
            // The employee is copied only when a company was typed, since its code is searched
            // under that company.
            if (const auto* colaborador = lista.As<TEdit_Codigo_Search_VEK>(1); colaborador && colaborador->ValorInformado()) {
                edCODCOL->SetText(std::string(colaborador->Text()));
                edCODCOL->AtualizaDescricao();
            }
        }
    }
    // Independent of the company: a filled, valid competence is taken over even when no code was
    // typed.
    if (const auto* competencia = lista.As<TEdit_Date_Padrao_VEK>(2);
        competencia && !competencia->IsEmpty() && competencia->ValidaData())
        edCompetencia->SetData_AnoMesBD(competencia->GetData_AnoMesBD());
}

bool TfrProcessoProvisaoZerado_Padrao::Confirma() {
    if (!TfrDadosComplementaresPadrao::Confirma()) return false;
    return ProcessoConfirma();
}

bool TfrProcessoProvisaoZerado_Padrao::ProcessoConfirma() {
    if (edCompetencia->IsEmpty() || !edCompetencia->ValidaData()) {
        DlgInfOk(this, kSemCompetencia);
        if (edCompetencia->CanFocus()) edCompetencia->SetFocus();
        return false;
    }
    const std::vector<int64_t> empresas = Codigos(edCODEMP->SelecaoCadastrada());
    // An empty code list has two meanings. If something was typed but none of it is registered,
    // stop here; otherwise it would pass for a blank field and select every company.
    if (empresas.empty() && !edCODEMP->Selecao().Vazia()) {
        DlgInfOk(this, "Nenhuma das empresas informadas está cadastrada.");
        return false;
    }
    // A blank company field stands for all companies, so it needs an explicit Yes; No is the
    // default button.
    if (empresas.empty() && DlgConfSimNao(this, kTodasEmpresas, TMsgDlgBtn::mbNo) != mrYes) return false;
    const std::vector<int64_t> colaboradores = Codigos(edCODCOL->SelecaoCadastrada());
    // The same distinction for employees, but a blank field goes on without a question.
    if (colaboradores.empty() && !edCODCOL->Selecao().Vazia()) {
        DlgInfOk(this, "Nenhum dos colaboradores informados está cadastrado.");
        return false;
    }

    atualizacoes_ = 0;
    auto* status = Create<TfrStatusProcesso>(this);
    status->SetCaption(RenderDialogText(descritor_.titulo, ""));
    status->Inicia();
    bool gravou = false;
    try {
        std::vector<SqlCommand> script;
        // The competence goes to the manager as typed; no month is subtracted in this method.
        FDAOProvisao->Select_ParaZeramento(empresas, colaboradores, edCompetencia->GetData_AnoMesBD());
        status->SetMaximo(0, FDAOProvisao->RecordCount());
        int linha = 0;
        // The loop only collects commands; they are executed together after the last row, so a
        // failure while reading leaves the script unexecuted.
        for (FDAOProvisao->First(); !FDAOProvisao->Eof(); FDAOProvisao->Next()) {
            for (SqlCommand& c : FDAOProvisao->GetPostProvisaoZerada()) script.push_back(std::move(c));
            // Refreshes the window on the first row and then every tenth: 25 rows update it at 1,
            // 11 and 21, so atualizacoes_ ends at 3.
            if (++linha % 10 == 1) {
                status->SetPosicao(0, linha);
                status->Update();
                ++atualizacoes_;
            }
        }
        // one transaction: the whole selection, or nothing of it
        FDAOProvisao->Executa_Script(script);
        gravou = true;
    } catch (const std::exception& e) {
        // Both exits close and destroy the status window before showing a message, so it doesn't
        // stay open behind the dialog.
        status->Finaliza();
        DestroyComponent(status);
        DlgWarOk(this, std::string(descritor_.erro) + e.what());
        return false;
    }
    status->Finaliza();
    DestroyComponent(status);
    if (gravou) DlgInfOk(this, kSucesso);
    return gravou;
}

}  // namespace pm
