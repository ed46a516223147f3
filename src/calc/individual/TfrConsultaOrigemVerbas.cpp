/*
 * Shows the verbas of a calculation with a description of where each came from. SetListaObj takes
 * the list into FLista, sorts it and has Monta build the rows. A click on a column title sorts
 * FLista, not the visible items, and builds the rows again, so FLista always decides the order
 * shown.
 */
#include "calc/individual/TfrConsultaOrigemVerbas.h"

#include "platform/core/Texts.h"
#include "platform/paycontrols/calculo/TPreencheCombosRH.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/ui/Cores.h"
#include "platform/ui/TListView.h"
#include "platform/ui/TSpeedButton.h"

namespace pm {
namespace {

// The origins whose complementary text tells them apart: the mirror's, the entry's, the absence's.
bool TemTextoComplementar(TOrVerba origem) {
    return origem == TOrVerba::tovEspelho || origem == TOrVerba::tovPlanLanc || origem == TOrVerba::tovFaltas;
}

constexpr int kLarguraCodigo = 60;
constexpr int kLarguraOrigem = 350;
constexpr int kLarguraPadrao = 800;  // of the list before it is laid out

}  // namespace

TfrConsultaOrigemVerbas::TfrConsultaOrigemVerbas(TComponent* owner) : TfrDadosComplementaresPadrao(owner) {
    SetCaption("Origem das verbas");
    // a consult: nothing to confirm
    spConfirmar->SetVisible(false);
    spCancelar->SetCaption("Fechar");
    spCancelar->SetHint("Fechar (Esc)");
    lvOrigem = Add<TListView>("lvOrigem");
    lvOrigem->AddColumn("Verba", kLarguraCodigo);
    lvOrigem->AddColumn("Descrição", kLarguraPadrao - 438);
    lvOrigem->AddColumn("Origem", kLarguraOrigem);
    lvOrigem->OnColumnClick = [this](TObject* sender, int coluna) { lvOrigemColumnClick(sender, coluna); };
}

void TfrConsultaOrigemVerbas::AjustaColunas() {
    // The description gets what the other two columns leave: 438 is 60 + 350 plus 28 more, so a
    // width of 800 gives it 362. A narrow list still gives it 60.
    const int largura = lvOrigem->Width() > 0 ? lvOrigem->Width() : kLarguraPadrao;
    lvOrigem->Columns()[0].width = kLarguraCodigo;
    lvOrigem->Columns()[1].width = std::max(kLarguraCodigo, largura - 438);
    lvOrigem->Columns()[2].width = kLarguraOrigem;
}

void TfrConsultaOrigemVerbas::SetListaObj(const TListaObj& lista) {
    TfrDadosComplementaresPadrao::SetListaObj(lista);
    // The opener may pass its list in either of two wrappers; with neither, FLista stays as it
    // was.
    if (const auto* verbas = lista.As<TCopiaNaLista<TListaVerbasGrid>>(0)) FLista = verbas->objeto;
    else if (const auto* emprestada = lista.As<TObjetoNaLista<TListaVerbasGrid>>(0)) FLista = emprestada->objeto;
    AjustaColunas();
    FLista.Ordena();
    Monta();
}

void TfrConsultaOrigemVerbas::Monta() {
    lvOrigem->Clear();
    const TListItemLook excluida{-1, TColor_VEK(0xFF0000).Transparencia(90), false, false};
    for (int i = 0; i < FLista.Count(); ++i) {
        const TVerbaGrid& v = FLista.Get(i);
        TListItem* item = lvOrigem->Add();
        item->SetCaption(std::to_string(v.codigo));
        item->SubItems().Add(v.FDescVerba);
        std::string origem = TPreencheCombosRH::GetDescOrigemVerbas(v.FOrVerba);
        if (TemTextoComplementar(v.FOrVerba)) origem += " " + std::string(Trim(v.FDescCompOrVerba));
        // An empty complementary text would leave the separating space at the end, which this Trim
        // removes.
        item->SubItems().Add(std::string(Trim(origem)));
        // The item carries its own copy of the verba, so it does not depend on a position in
        // FLista that the next sort changes.
        item->SetData(std::make_shared<TCopiaNaLista<TVerbaGrid>>(v));
        if (OrigemDeExclusao(v.FOrVerba)) item->SetLook(excluida);
    }
}

void TfrConsultaOrigemVerbas::lvOrigemColumnClick(TObject*, int coluna) {
    if (coluna == 0) FLista.OrdenaVerba();
    else if (coluna == 1) FLista.OrdenaDescVerba();
    else if (coluna == 2) FLista.OrdenaOrigemVerba();
    Monta();
}

}  // namespace pm
