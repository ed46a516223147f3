/*
 * Lets the bands of a contribution table be typed one after the other beside a grid of those
 * already stored. Two managers work side by side: grade_ feeds the grid through SetGridConsulta,
 * and faixas_ is attached to the container that holds the edits. Leaving the table or the
 * competence refreshes the grid, and ContainerFolhaValidateOK turns away a band whose end is
 * missing or not above its start.
 */
#include "frame/tables/TfrCadTabContrSindFaixas.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TEdit_Numerico_Padrao_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"

namespace pm {

TfrCadTabContrSindFaixas::TfrCadTabContrSindFaixas(TComponent* owner) : TfrDigitacao_Padrao_Grid(owner) {
    SetCaption("Tabela de contribuições sindicais patronais (faixas)");
    ContainerFolha = Add<TFieldsContainerFolha>("ContainerFolha");
    TFieldsContainerFolha& c = *ContainerFolha;
    // The grid shows the bands of one table: its column stays hidden.
    Campo(c, "bdCODCONTRSIND", lbCODCONTRSIND, "Código:", edCODCONTRSIND, "edCODCONTRSIND")
        .SetChave()
        .SetObrigatorio()
        .SetTitulo("Sindicato")
        .SetVisivel(false);
    edCODCONTRSIND->SetPesquisa("KPXF_TABELAS_TCONTRSIND", "BDCODCONTRSIND", "BDDESCCONTRSIND");
    edCODCONTRSIND->SetConsulta("TfrConsultaTabContrSind");
    edCODCONTRSIND->SetMaxLength(4);
    edCODCONTRSIND->SetAceitaZero(false);
    Campo(c, "BDREFCONTRSIND", lbREFCONTRSIND, "Competência:", edREFCONTRSIND, "edREFCONTRSIND")
        .SetChave()
        .SetObrigatorio()
        .SetTitulo("Referência")
        .SetCompetencia();
    edREFCONTRSIND->SetAceitaZero(false);
    struct Valor {
        const char* coluna;
        TLabel** label;
        const char* legenda;
        TEdit_Numerico_Padrao_VEK** edit;
        const char* nome;
        const char* titulo;
        int digitos;
    };
    // The rows hold addresses of the form's members because the pointers are still unset here:
    // Campo fills them as the loop runs, and only then are the digits and decimals set through
    // them.
    const Valor valores[] = {
        {"BDCLAINISIND", &lbClaIni, "Valor inicial:", &edClaIni, "edClaIni", "Valor inicial", 9},
        {"BDCLAFIMSIND", &lbClaFim, "Valor final:", &edClaFim, "edClaFim", "Valor final", 9},
        {"BDALIQSIND", &lbAliquota, "Alíquota:", &edAliquota, "edAliquota", "Alíquota (%)", 3},
        {"BDPARCADICSIND", &lbParcAdic, "Parcela adicional:", &edParcAdic, "edParcAdic", "Parcela adicional", 9},
    };
    for (const Valor& v : valores) {
        TCampoContainer& campo = Campo(c, v.coluna, *v.label, v.legenda, *v.edit, v.nome).SetTitulo(v.titulo);
        // The starting value completes the key after table and competence, so the bands of one
        // competence are told apart by where they start.
        if (v.edit == &edClaIni) campo.SetChave();
        (*v.edit)->SetDigitos(v.digitos);
        (*v.edit)->SetDecimais(2);
        (*v.edit)->SetAceitaNegativo(false);
    }
    grGridCad->SetTitulo(" Faixas");
    // The grid follows the table and the competence typed; set before the container hooks the
    // key edits (SetFieldsContainer), so these run first.
    for (TWinControl* chave : {static_cast<TWinControl*>(edCODCONTRSIND), static_cast<TWinControl*>(edREFCONTRSIND)})
        chave->OnExit = [this](TObject*) { AtualizaGrid(); };
    ContainerFolha->OnValidateOK = Method(this, &TfrCadTabContrSindFaixas::ContainerFolhaValidateOK);
}

TDAOFactory* TfrCadTabContrSindFaixas::SetDAOFactory() {
    grade_ = Possui(TContrSindFaixasMGR::CreateMgr(Servico<DbContext>(), this, false));
    return grade_;
}

void TfrCadTabContrSindFaixas::FormCreate() {
    TfrDigitacao_Padrao_Grid::FormCreate();
    faixas_ = Possui(TContrSindFaixasMGR::CreateMgr(Servico<DbContext>(), this, true));
    SetFieldsContainer(*faixas_, *ContainerFolha);
    ContainerFolha->SetSearchMaster("TfrConsultaTabContrSind");
    ContainerFolha->SetSearchWithOwner("TfrConsultaTabContrSindFaixas", edREFCONTRSIND);
    ContainerFolha->SetGrid(grGridCad);
}

void TfrCadTabContrSindFaixas::SetGridConsulta() {
    // grade_ is null until SetDAOFactory has run; a refresh before that has nothing to query.
    if (grade_ == nullptr) return;
    // A blank table is sent as 0, a code the edit is set not to accept.
    const int tabela = edCODCONTRSIND->ValorInformado() ? edCODCONTRSIND->ValorInteger() : 0;
    const int competencia = edREFCONTRSIND->GetData_AnoMesBD();
    grade_->SelectFaixasContrSind(tabela, competencia);
}

// A band ends somewhere above where it starts; one that does not is dropped, as typed.
void TfrCadTabContrSindFaixas::ContainerFolhaValidateOK(TObject*, bool& inconsistente) {
    const Currency inicial = edClaIni->GetValor();
    const Currency final = edClaFim->GetValor();
    // Zero is tested first so that a blank end gets its own message, since 0 to 0 would also fail
    // the second test. Starting at 100.00, an end of 100.00 is refused because equality counts as
    // not above, and 100.01 passes.
    const char* recusa = final.IsZero() ? kSemValorFinal : (final <= inicial ? kValorFinalMenor : nullptr);
    if (recusa == nullptr) return;
    MessageDlgVEK(this, recusa, TMsgDlgType::mtInformation, {TMsgDlgBtn::mbOK});
    inconsistente = true;
    ContainerFolha->Cancela();
    ContainerFolha->FocaChave();
}

}  // namespace pm
