/*
 * Runs the toolbar, shortcut keys, record grid and status bar that register screens share. Buttons
 * and shortcuts end in the same click handlers, which take the container from ContainerAtivo and
 * leave the record work to it. The container reports a change of record through OnMudaRegistro,
 * which refreshes status and grid; a grid click goes the other way, loading the row's keys into
 * the container. The grid must exist before FormCreate to get its data source, and the container
 * must be set before FormShow for the access check to run.
 */
#include "platform/vekcontrols/TfrCadastro_Padrao_VEK.h"

#include <array>

#include "platform/core/Error.h"
#include "platform/db/Filter.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/EAbort.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/ui/IDialogService.h"

namespace pm {

namespace {

constexpr const char* kSemAcesso = "Usuário sem permissão de acesso a esta tela!";

struct TBotaoPadrao {
    // A pointer to member, so one table serves every screen instance: the constructor fills the
    // field through it and FormKeyDown finds the button again.
    TSpeedButton* TfrCadastro_Padrao_VEK::*botao;
    const char* nome;
    const char* caption;  // as a clerk reads it, accents and all
    const char* hint;
    uint16_t tecla;
    TShiftState shift;
};

const std::array<TBotaoPadrao, 9> kBotoes{{
    {&TfrCadastro_Padrao_VEK::spNovo, "spNovo", "Novo", "Novo registro (Ctrl+N)", 'N', ssCtrl},
    {&TfrCadastro_Padrao_VEK::spOK, "spOK", "OK", "Gravar registro (Ctrl+S)", 'S', ssCtrl},
    {&TfrCadastro_Padrao_VEK::spExcluir, "spExcluir", "Excluir", "Excluir registro (Ctrl+Delete)", VK_DELETE, ssCtrl},
    {&TfrCadastro_Padrao_VEK::spCancelar, "spCancelar", "Cancelar", "Cancelar alterações (Ctrl+Z)", 'Z', ssCtrl},
    {&TfrCadastro_Padrao_VEK::spPrimeiro, "spPrimeiro", "Primeiro", "Primeiro registro (Ctrl+Home)", VK_HOME, ssCtrl},
    {&TfrCadastro_Padrao_VEK::spAnterior, "spAnterior", "Anterior", "Registro anterior (Ctrl+PageUp)", VK_PRIOR, ssCtrl},
    {&TfrCadastro_Padrao_VEK::spProximo, "spProximo", "Próximo", "Próximo registro (Ctrl+PageDown)", VK_NEXT, ssCtrl},
    {&TfrCadastro_Padrao_VEK::spUltimo, "spUltimo", "Último", "Último registro (Ctrl+End)", VK_END, ssCtrl},
    {&TfrCadastro_Padrao_VEK::spConsulta, "spConsulta", "Consulta", "Consultar (F9)", VK_F9, {}},
}};

}  // namespace

TfrCadastro_Padrao_VEK::TfrCadastro_Padrao_VEK(TComponent* owner) : TfrSimples_VEK(owner) {
    tbPadrao = Add<TToolBar>("tbPadrao");
    for (const auto& b : kBotoes) {
        TSpeedButton* button = Add<TSpeedButton>(b.nome, tbPadrao);
        button->SetCaption(b.caption);
        button->SetHint(b.hint);
        // The OnClick lines below use all nine fields, so each button needs its row in kBotoes.
        this->*b.botao = button;
    }
    spNovo->OnClick = Method(this, &TfrCadastro_Padrao_VEK::spNovoClick);
    spOK->OnClick = Method(this, &TfrCadastro_Padrao_VEK::spOKClick);
    spExcluir->OnClick = Method(this, &TfrCadastro_Padrao_VEK::spExcluirClick);
    spCancelar->OnClick = Method(this, &TfrCadastro_Padrao_VEK::spCancelarClick);
    spPrimeiro->OnClick = Method(this, &TfrCadastro_Padrao_VEK::spPrimeiroClick);
    spAnterior->OnClick = Method(this, &TfrCadastro_Padrao_VEK::spAnteriorClick);
    spProximo->OnClick = Method(this, &TfrCadastro_Padrao_VEK::spProximoClick);
    spUltimo->OnClick = Method(this, &TfrCadastro_Padrao_VEK::spUltimoClick);
    spConsulta->OnClick = Method(this, &TfrCadastro_Padrao_VEK::spConsultaClick);
    sbStatus = Add<TStatusBar>("sbStatus");
    sbStatus->SetSimplePanel(true);
}

// Swaps the two-letter prefix for "lb": "edNome" gets the label "lbNome". A name under three
// characters would leave nothing after the prefix, hence the error.
TLabel* TfrCadastro_Padrao_VEK::Legenda(std::string_view nomeControle, std::string_view legenda, TWinControl* pai) {
    if (nomeControle.size() < 3) throw Error(ClassName() + ": o nome do controle \"" + std::string(nomeControle) + "\" não tem prefixo");
    auto* label = Add<TLabel>("lb" + std::string(nomeControle.substr(2)), pai);
    label->SetCaption(std::string(legenda));
    return label;
}

void TfrCadastro_Padrao_VEK::SetFieldsContainer(TDAOFactory& dao, TFieldsContainer& container) {
    container.SetDAOFactory(&dao);
    // Only the address is kept, so the container must live as long as the screen uses it.
    container_ = &container;
    Acompanha(container);
}

void TfrCadastro_Padrao_VEK::Acompanha(TFieldsContainer& container) {
    // Replaces the handler the container had. The grid is tested when the event fires, not here,
    // so CriaGrid may run later.
    container.OnMudaRegistro = [this](TObject*) {
        AtualizaStatus();
        if (grGridCad != nullptr) AtualizaGrid();
    };
}

void TfrCadastro_Padrao_VEK::CriaGrid() {
    // Makes a second call harmless: the existing grid and its handler stay.
    if (grGridCad != nullptr) return;
    grGridCad = Add<TGrid_Padrao_VEK>("grGridCad");
    // The entries sit below the fields they are typed in.
    grGridCad->SetAlign(TAlign::alClient);
    grGridCad->OnClick = [this](TObject*) { CarregaDaGrid(); };
}

void TfrCadastro_Padrao_VEK::FormCreate() {
    TfrSimples_VEK::FormCreate();
    // A grid created after this point gets no data source, and SetGridConsulta then does nothing.
    if (grGridCad != nullptr) gridDao_ = SetDAOFactory();
}

void TfrCadastro_Padrao_VEK::FormShow() {
    TfrSimples_VEK::FormShow();
    if (container_ == nullptr) return;
    if (container_->Permissoes().Empty()) {
        DlgWarOk(this, kSemAcesso);
        // Leaves FormShow by exception, so neither the grid is filled nor the focus set on a
        // screen the user may not open.
        Abort();
    }
    if (grGridCad != nullptr) {
        // A grid the container already has is kept.
        if (TFieldsContainer* c = ContainerGrid(); c != nullptr && c->Grid() == nullptr) c->SetGrid(grGridCad);
        AtualizaGrid();
    }
    AtualizaStatus();
    container_->FocaChave();
}

void TfrCadastro_Padrao_VEK::FormCloseQuery(bool& canClose) {
    TfrSimples_VEK::FormCloseQuery(canClose);
    // Only a person answers whether to save; a task decides what it saves itself.
    if (canClose && container_ != nullptr && Dialogs().Interactive()) canClose = container_->ResolvePendentes();
}

void TfrCadastro_Padrao_VEK::FormKeyDown(uint16_t& key, TShiftState shift) {
    TfrSimples_VEK::FormKeyDown(key, shift);
    // Zero means the key was already used up; the branches below clear it for the same reason.
    if (key == 0) return;
    TWinControl* focused = FocusedControl();
    // Applies only with the focus on the grid, so a plain Delete in an edit still erases text
    // there.
    if (grGridCad != nullptr && focused == grGridCad && shift.Empty() && (key == VK_DELETE || key == VK_F3)) {
        key = 0;
        ExcluiDaGrid();
        return;
    }
    if (key == VK_F9 && shift.Empty() && focused != nullptr) {
        // A code field's F9 is its own consult, or none: never the screen's consult of another
        // field. The container's consult comes first; else the edit's own, when the key reaches it.
        TFieldsContainer* c = TFieldsContainer::DoControle(*focused);
        if (c != nullptr && c->AbreConsulta(*focused)) {
            key = 0;
            return;
        }
        if (dynamic_cast<const TEdit_Codigo_Padrao*>(focused) != nullptr) return;
    }
    for (const auto& b : kBotoes) {
        TSpeedButton* button = this->*b.botao;
        if (b.tecla == key && b.shift == shift && button->Visible() && button->EnabledInTree()) {
            // Cleared before the click, so the key stays used up even if the handler throws. A
            // hidden or disabled button leaves the key alone, and the shift state must match
            // exactly: Ctrl+Shift+S does not save.
            key = 0;
            button->Click();
            return;
        }
    }
}

// Takes the focus away from the current control so that its exit runs, as if the person had left
// it; a toolbar click or shortcut alone need not do that. False means the exit was refused, and
// callers must then stop.
bool TfrCadastro_Padrao_VEK::SaiDoControle() {
    TWinControl* focused = FocusedControl();
    if (focused == nullptr) return true;
    // Exit handlers may destroy the control, so it is reached again only through the weak
    // reference.
    TWeakRef<TWinControl> ref(focused);
    if (!MoveFocus(nullptr, TExitKind::Forward)) return false;
    // The focus goes back where it was, unless the exit sent it elsewhere.
    if (FocusedControl() == nullptr) {
        if (TWinControl* back = ref.Get(); back != nullptr && back->CanFocus()) MoveFocus(back, TExitKind::Forward);
    }
    return true;
}

void TfrCadastro_Padrao_VEK::spNovoClick(TObject*) {
    // Must come before ResolvePendentes, so the field still being typed in has passed its exit
    // before pending changes are settled.
    if (!SaiDoControle()) return;
    TFieldsContainer* c = ContainerAtivo();
    if (c == nullptr || !c->ResolvePendentes()) return;
    c->Novo();
}

void TfrCadastro_Padrao_VEK::spOKClick(TObject*) {
    if (!SaiDoControle()) return;
    if (TFieldsContainer* c = ContainerAtivo()) c->Confirma();
}

void TfrCadastro_Padrao_VEK::spExcluirClick(TObject*) {
    if (TFieldsContainer* c = ContainerAtivo()) c->Exclui(true);
}

void TfrCadastro_Padrao_VEK::spCancelarClick(TObject*) {
    if (TFieldsContainer* c = ContainerAtivo()) {
        // No SaiDoControle first, unlike saving and navigating: a field that refuses its exit must
        // not keep the person from cancelling.
        c->Cancela();
        c->FocaChave();
    }
}

// Common path of the four navigation buttons; a refused exit or unsettled changes leave the
// current record in place.
void TfrCadastro_Padrao_VEK::Navega(TNavegacao para) {
    if (!SaiDoControle()) return;
    TFieldsContainer* c = ContainerAtivo();
    if (c == nullptr || !c->ResolvePendentes()) return;
    c->Navega(para);
}

void TfrCadastro_Padrao_VEK::spPrimeiroClick(TObject*) { Navega(TNavegacao::Primeiro); }
void TfrCadastro_Padrao_VEK::spAnteriorClick(TObject*) { Navega(TNavegacao::Anterior); }
void TfrCadastro_Padrao_VEK::spProximoClick(TObject*) { Navega(TNavegacao::Proximo); }
void TfrCadastro_Padrao_VEK::spUltimoClick(TObject*) { Navega(TNavegacao::Ultimo); }

void TfrCadastro_Padrao_VEK::spConsultaClick(TObject*) {
    TFieldsContainer* c = ContainerAtivo();
    if (c == nullptr) return;
    // The consult of the field being typed, else the first field of the container that has one.
    if (TWinControl* focused = FocusedControl(); focused != nullptr && c->AbreConsulta(*focused)) return;
    for (const auto& campo : c->Campos()) {
        if (!campo->Consulta().empty() && campo->Controle() != nullptr) {
            // The editor takes the focus when it can, but the consult is opened on the field's
            // control, which need not be the same object.
            if (TWinControl* editor = campo->Editor(); editor != nullptr && editor->CanFocus()) editor->SetFocus();
            c->AbreConsulta(*campo->Controle());
            // Stops at the first field with a consult, whether or not it opened.
            return;
        }
    }
}

void TfrCadastro_Padrao_VEK::AtualizaStatus() {
    const TFieldsContainer* c = ContainerAtivo();
    // Without a container the state counts as Vazio, which shows an empty text.
    const TEstadoRegistro estado = c != nullptr ? c->Estado() : TEstadoRegistro::Vazio;
    sbStatus->SetSimpleText(estado == TEstadoRegistro::Inclusao    ? "Inclusão"
                            : estado == TEstadoRegistro::Alteracao ? "Alteração"
                                                                   : "");
}

// Filters by every key but the last and orders by all of them. With keys company, employee and
// item, typed as 1, 7 and anything, the grid lists the items of employee 7 in company 1. A single
// key gives an empty filter, so no row is left out.
void TfrCadastro_Padrao_VEK::SetGridConsulta() {
    TFieldsContainer* c = ContainerGrid();
    if (gridDao_ == nullptr || c == nullptr) return;
    // The rows that share the keys typed before the record's own key.
    const auto chaves = c->Chaves();
    Filter filtro;
    std::vector<std::string> ordem;
    for (size_t i = 0; i < chaves.size(); ++i) {
        ordem.push_back(chaves[i]->Coluna());
        // The last key tells the listed rows apart, so it only orders; filtering by it would leave
        // just the current record.
        if (i + 1 == chaves.size()) break;
        // One blank leading key closes the query instead of widening it, and AtualizaGrid then
        // empties the grid.
        if (chaves[i]->Vazio()) {
            gridDao_->Close();
            return;
        }
        filtro.Where(chaves[i]->Coluna(), chaves[i]->Valor());
    }
    gridDao_->Select(filtro, ordem);
}

void TfrCadastro_Padrao_VEK::AtualizaGrid() {
    if (grGridCad == nullptr) return;
    SetGridConsulta();
    // Tested after SetGridConsulta, which may just have closed the query; rows of the former keys
    // must not stay on show.
    if (gridDao_ != nullptr && gridDao_->Active())
        grGridCad->Carrega(*gridDao_);
    else
        grGridCad->Limpa();
}

void TfrCadastro_Padrao_VEK::CarregaDaGrid() {
    TFieldsContainer* c = ContainerGrid();
    const int registro = grGridCad->RegistroAtual();
    // ResolvePendentes comes last, so the person is not asked about changes when there is no row
    // to load.
    if (c == nullptr || registro < 0 || c->DAOFactory() == nullptr || !c->ResolvePendentes()) return;
    for (TCampoContainer* chave : c->Chaves()) {
        // A key that the grid does not show keeps its value in the container, as with the leading
        // keys the rows share.
        if (chave->Controle() != nullptr && grGridCad->TemColuna(chave->Coluna()))
            chave->Carrega(grGridCad->Valor(registro, chave->Coluna()));
    }
    // Needs all the keys in place, so it stays after the loop.
    c->Localiza();
}

void TfrCadastro_Padrao_VEK::ExcluiDaGrid() {
    if (grGridCad->RegistroAtual() < 0) {
        DlgWarOk(this, "Não há registros para serem excluídos!");
        return;
    }
    // Exclui works on the container's record, not on the grid, so the row is first loaded just as
    // a click would load it.
    CarregaDaGrid();
    TFieldsContainer* c = ContainerGrid();
    if (c != nullptr && c->Estado() == TEstadoRegistro::Alteracao) c->Exclui(true);
}

}  // namespace pm
