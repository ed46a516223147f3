/*
 * Lets the user type an employee's FGTS base and deposit for a competence and kind, and turns the
 * entry away when a matching calculation is already stored. The constructor builds the fields and
 * hooks VerificaCalculo to the container's insert and load events; FormCreate then attaches the
 * manager. The table kTipos drives both the combo and the check, so a kind added there reaches the
 * two at once.
 */
#include "records/TfrCadFichaFGTS.h"

#include "platform/db/DbContext.h"
#include "platform/paycontrols/verbas/CalculoNaCompetencia.h"
#include "platform/paycontrols/verbas/TFichaFGTSMGR.h"
#include "platform/screens/staff/TComboBox_TipoCalculos_RH.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TFieldsContainerFolha.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

namespace {
// The kinds of the combo, the calculations each one is refused by, its refusal.
struct TTipoFichaFGTS {
    // The number stored in BDTIPO_FFGTS, also used to find the kind's entry again in
    // CalculoExistente.
    int tipo;
    TCalculoArmazenado calculos[2];
    // How many entries of `calculos` count. With 1, the second slot is merely zero-initialized and
    // must not be checked, as it could read as a real enumerator.
    int quantos;
    const char* mensagem;
};
constexpr TTipoFichaFGTS kTipos[] = {
    {1, {TCalculoArmazenado::FolhaNormalTodos}, 1, "Já existe cálculo de folha normal nessa competência"},
    {3, {TCalculoArmazenado::Adiantamento13}, 1, "Já existe cálculo de adiantamento de 13º salário nessa competência"},
    {4, {TCalculoArmazenado::Salario13}, 1, "Já existe cálculo de 13º salário nessa competência"},
    {5, {TCalculoArmazenado::Complemento13}, 1, "Já existe cálculo de complemento de 13º salário nessa competência"},
    {7, {TCalculoArmazenado::FolhaComplementar, TCalculoArmazenado::FolhaComplementarInt}, 2,
     "Já existe cálculo de folha complementar nessa competência"},
};
}  // namespace

TfrCadFichaFGTS::TfrCadFichaFGTS(TComponent* owner) : TfrCadFichaFolha(owner, "TfrConsultaFichaFGTSTreeview") {
    SetCaption("Cadastro de FGTS");
    Campo(*fcFolha, "BDTIPO_FFGTS", lbTIPO_FFGTS, "Tipo de cálculo:", cbTIPO_FFGTS, "cbTIPO_FFGTS").SetChave().SetObrigatorio();
    cbTIPO_FFGTS->Items().Clear();
    std::vector<DbValue> codigos;
    for (const TTipoFichaFGTS& t : kTipos) {
        cbTIPO_FFGTS->Items().AddObject(TFichaFGTSMGR::DescricaoTipo(t.tipo), std::make_shared<TInteger_VEK>(t.tipo));
        codigos.emplace_back(t.tipo);
    }
    // The stored values go by combo position, so they are gathered in the same loop as the items:
    // positions 0 to 4 store 1, 3, 4, 5 and 7.
    fcFolha->Campo("BDTIPO_FFGTS")->SetValores(std::move(codigos));
    cbTIPO_FFGTS->SetItemIndex(0);
    // the kind before the competence: the competence left looks its row up with the kind chosen
    Campo(*fcFolha, "BDREF_FFGTS", lbREF_FFGTS, "Competência:", edREF_FFGTS, "edREF_FFGTS").SetChave().SetCompetencia().SetObrigatorio();
    Campo(*fcFolha, "BDBFGTS_FFGTS", lbBFGTS_FFGTS, "Base FGTS:", edBFGTS_FFGTS, "edBFGTS_FFGTS");
    Valor(*edBFGTS_FFGTS);
    Campo(*fcFolha, "BDFGTS_FFGTS", lbFGTS_FFGTS, "Valor FGTS:", edFGTS_FFGTS, "edFGTS_FFGTS");
    Valor(*edFGTS_FFGTS);
    edCODEMP->OnExit = Method(this, &TfrCadFichaFGTS::edCODEMPExit);

    // The check runs both when a new row starts and when an existing one is loaded, so a stored
    // calculation blocks either path.
    fcFolha->AfterInsert = Method(this, &TfrCadFichaFGTS::VerificaCalculo);
    fcFolha->AfterLoadFields = Method(this, &TfrCadFichaFGTS::VerificaCalculo);
    ExigeColaboradorNoOK();
}

void TfrCadFichaFGTS::FormCreate() {
    TfrCadFichaFolha::FormCreate();
    FFicha = Possui(TFichaFGTSMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*FFicha, *fcFolha);
    fcFolha->SetSearch("TfrConsultaFichaFGTS");
    // The search receives the company and employee edits, so its button stays off until the
    // company field has been left once.
    spConsulta->SetEnabled(false);
    spConsulta->OnClick = [this](TObject*) {
        TListaObj lista;
        lista.Add(TListaItem(static_cast<TObject*>(edCODEMP)));
        lista.Add(TListaItem(static_cast<TObject*>(edCODCOL)));
        TPackages_Padrao_VEK::CarregaFormParamsObj("TfrConsultaFichaFGTS", edCODEMP, lista);
    };
}

void TfrCadFichaFGTS::edCODEMPExit(TObject*) { spConsulta->SetEnabled(true); }

// Looks for the chosen kind in kTipos and asks about each calculation that refuses it. Kind 7 asks
// twice, for FolhaComplementar and then FolhaComplementarInt, and the first one found is enough. A
// kind not in the table yields no message. An empty or invalid competence is passed on as 0.
std::string TfrCadFichaFGTS::CalculoExistente() const {
    const int tipo = cbTIPO_FFGTS->GetTipoComboCalc();
    const int empresa = edCODEMP->ValorInteger(), colaborador = edCODCOL->ValorInteger();
    const int competencia = Competencia(*edREF_FFGTS);
    DbContext& db = Servico<DbContext>();
    for (const TTipoFichaFGTS& t : kTipos) {
        if (t.tipo != tipo) continue;
        for (int i = 0; i < t.quantos; ++i)
            if (ExisteCalculoNaCompetencia(db, t.calculos[i], empresa, colaborador, competencia)) return t.mensagem;
    }
    return {};
}

void TfrCadFichaFGTS::VerificaCalculo(TObject*) {
    const std::string mensagem = CalculoExistente();
    if (mensagem.empty()) return;
    // the entry is abandoned (nothing of it stays typed or pending); company and employee stay
    // for the next competence
    DlgInfOk(this, mensagem);
    // Both texts are copied before Limpa clears the container, otherwise there would be nothing to
    // put back.
    const std::string empresa = edCODEMP->Text(), colaborador = edCODCOL->Text();
    fcFolha->Limpa();
    edCODEMP->SetText(empresa);
    // The description is refreshed after the text is set, as it belongs to the code now in the
    // field.
    edCODEMP->AtualizaDescricao();
    edCODCOL->SetText(colaborador);
    edCODCOL->AtualizaDescricao();
    // The competence is what the user has to change next; focus moves only if the field can take
    // it.
    if (edREF_FFGTS->CanFocus()) edREF_FFGTS->SetFocus();
}

}  // namespace pm
