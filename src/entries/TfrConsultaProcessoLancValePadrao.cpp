/*
 * Lists voucher entries, lets the quantity be corrected in the grid and can hand a row back to the
 * process screen. Seleciona is the single route to the query: it stores the three filters, selects
 * and refreshes, and the opener's list, the remove-filter button and a finished correction all go
 * through it. A typed quantity is checked for position, permission and format before the manager
 * is asked to store it. The texts object supplies the captions, the item column and the manager's
 * data.
 */
#include "entries/TfrConsultaProcessoLancValePadrao.h"

#include <charconv>

#include "entries/TTextosVale.h"
#include "entries/TfrProcessoLancValePadrao.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/vales/TApuracaoValeMGR.h"
#include "platform/paycontrols/vales/TDescritorVale.h"
#include "platform/screens/paycontrols/TEdit_Codigo_Search_Folha.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TListaObj.h"

namespace pm {

namespace {

// The whole trimmed text must be a number that fits an int: " 12 " gives 12, while "12a", an empty
// text or an overflow gives 0, which as a filter means no restriction.
int Numero(std::string_view texto) {
    const std::string t(Trim(texto));
    int valor = 0;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), valor);
    return erro == std::errc() && fim == t.data() + t.size() ? valor : 0;
}

}  // namespace

TfrConsultaProcessoLancValePadrao::TfrConsultaProcessoLancValePadrao(TComponent* owner, const TTextosVale& textos)
    : TfrConsulta_Padrao_VEK(owner), textos_(textos) {
    SetCaption(textos.captionConsulta);
    Container = Add<TFieldsContainerFolha>(textos.container);
    Container->AddColuna("BDCODEMP", "Empresa").SetChave().SetSomenteLeitura();
    Container->AddColuna("BDCODCOL", "Colaborador").SetChave().SetSomenteLeitura();
    Container->AddColuna("BDNOMCOL", "Nome").SetSomenteLeitura();
    Container->AddColuna(textos.dados.colunaItem, textos.tituloItem).SetChave().SetSomenteLeitura();
    Container->AddColuna("BDDESCITEM", "Descrição").SetSomenteLeitura();
    Container->AddColuna("BDCOMPETENCIA", "Competência").SetChave().SetCompetencia().SetSomenteLeitura();
    // The one column left without SetSomenteLeitura, matching the check in QuantidadeDigitada,
    // which refuses the others.
    Container->AddColuna("BDQUANTIDADE", "Quantidade");
    Container->AddColuna("BDTPAPURACAO", "Apuração").SetSomenteLeitura();
    Container->SetPrivilegioForm(textos.processo);
    Container->SetGrid(grGrid_Padrao_VEK);
    spRemoverFiltro = Add<TSpeedButton>("spRemoverFiltro");
    spRemoverFiltro->SetCaption("Remover filtro");
    spRemoverFiltro->SetHint("Listar todos os lançamentos");
    spRemoverFiltro->OnClick = Method(this, &TfrConsultaProcessoLancValePadrao::spRemoverFiltroClick);
    grGrid_Padrao_VEK->Options().editing = true;
    grGrid_Padrao_VEK->OnMostraDado = [](TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
        // Only 1 reads as manual; every other number shows as automatic.
        if (coluna == "BDTPAPURACAO") texto = valor.AsInt64() == 1 ? "Manual" : "Automático";
    };
    grGrid_Padrao_VEK->OnSetEditText = [this](TObject*, int col, int row, const std::string& texto) {
        QuantidadeDigitada(col, row, texto);
    };
}

TDAOFactory* TfrConsultaProcessoLancValePadrao::SetDAOFactory() {
    consulta_ = Possui(std::make_unique<TApuracaoValeMGR>(Servico<DbContext>(), this, false, textos_.dados));
    return consulta_;
}

void TfrConsultaProcessoLancValePadrao::Seleciona(int empresa, int colaborador, int competencia) {
    // The filters are remembered so that the list can be queried again unchanged after a
    // correction.
    empresa_ = empresa;
    colaborador_ = colaborador;
    competencia_ = competencia;
    consulta_->Select_Consulta(empresa, colaborador, competencia);
    RefreshGrid();
}

void TfrConsultaProcessoLancValePadrao::SetListaObj(const TListaObj& lista) {
    TfrConsulta_Padrao_VEK::SetListaObj(lista);
    // Positions are fixed: company, worker, then competence. An entry of another type counts as 0,
    // which leaves that filter open.
    const auto* empresa = lista.As<TEdit>(0);
    const auto* colaborador = lista.As<TEdit>(1);
    const auto* competencia = lista.As<TEdit_Date_Padrao_VEK>(2);
    Seleciona(empresa != nullptr ? Numero(empresa->Text()) : 0, colaborador != nullptr ? Numero(colaborador->Text()) : 0,
              competencia != nullptr ? competencia->GetData_AnoMesBD() : 0);
}

// The zeros also replace the remembered filters, so a correction made afterwards keeps the full
// list.
void TfrConsultaProcessoLancValePadrao::spRemoverFiltroClick(TObject*) { Seleciona(0, 0, 0); }

// Only "Quantidade" takes typing; a text typed elsewhere is put back as it was.
void TfrConsultaProcessoLancValePadrao::QuantidadeDigitada(int col, int row, const std::string& texto) {
    // A row without a record gives a negative number, and is tested first because the later steps
    // read the grid by it.
    const int registro = grGrid_Padrao_VEK->RegistroDaLinha(row);
    if (registro < 0 || grGrid_Padrao_VEK->ColunaDaCelula(col) != "BDQUANTIDADE") {
        RefreshGrid();
        return;
    }
    if (!Permissoes().Altera()) {
        DlgWarOk(this, "Usuário sem permissão para alterar nesta tela!");
        RefreshGrid();
        return;
    }
    const std::string t(Trim(texto));
    // from_chars stops at the first character it cannot use, so the end position is checked too:
    // "3" and "0" pass, "2,5" stops at the comma and is refused, and "-1" fails the sign test.
    int quantidade = -1;
    const auto [fim, erro] = std::from_chars(t.data(), t.data() + t.size(), quantidade);
    if (t.empty() || erro != std::errc() || fim != t.data() + t.size() || quantidade < 0) {
        DlgWarOk(this, "Informe uma quantidade inteira, zero ou maior.");
        RefreshGrid();
        return;
    }
    auto valor = [&](std::string_view coluna) { return grGrid_Padrao_VEK->Valor(registro, coluna).AsInt32(); };
    try {
        // Company, worker, item and competence identify the entry. They are read from the grid
        // before it is queried again.
        consulta_->CorrigeQuantidade(valor("BDCODEMP"), valor("BDCODCOL"), valor(textos_.dados.colunaItem), valor("BDCOMPETENCIA"),
                                     quantidade);
    } catch (const Error& e) {
        DlgWarOk(this, e.what());
    }
    // Runs after a failure as well, so the grid drops the typed text and shows what is stored.
    Seleciona(empresa_, colaborador_, competencia_);
    grGrid_Padrao_VEK->SelecionaRegistro(registro);
}

bool TfrConsultaProcessoLancValePadrao::RetornaRegistro() const {
    const auto* processo = dynamic_cast<const TfrProcessoLancValePadrao*>(Owner());
    // The addresses are compared, not the contents: the process screen must use the very same
    // texts object, so a screen for another kind of voucher gets no row back.
    return processo != nullptr && &processo->Textos() == &textos_;
}

bool TfrConsultaProcessoLancValePadrao::ExecuteRetornoConsulta(int registro) {
    auto* processo = dynamic_cast<TfrProcessoLancValePadrao*>(Owner());
    if (processo == nullptr) return false;
    // Each code is followed by its own description refresh, with the company filled in before the
    // worker.
    processo->edCODEMP->SetText(grGrid_Padrao_VEK->Valor(registro, "BDCODEMP").AsString());
    processo->edCODEMP->AtualizaDescricao();
    processo->edCODCOL->SetText(grGrid_Padrao_VEK->Valor(registro, "BDCODCOL").AsString());
    processo->edCODCOL->AtualizaDescricao();
    processo->edCompetencia->SetData_AnoMesBD(grGrid_Padrao_VEK->Valor(registro, "BDCOMPETENCIA").AsInt32());
    // Focus moves only if the edit can take it; the row counts as returned either way.
    if (processo->edCODCOL->CanFocus()) processo->edCODCOL->SetFocus();
    return true;
}

}  // namespace pm
