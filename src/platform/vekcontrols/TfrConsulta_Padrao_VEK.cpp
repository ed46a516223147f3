/*
 * Shows a manager's rows in a grid, narrows them by typed text, hands the chosen row to the
 * control that opened the screen and deletes rows where the form allows it. FormCreate obtains the
 * manager, and FormShow checks the right to consult before RefreshGrid loads the rows. Double
 * click, the OK button and Enter meet in Seleciona; both delete buttons and Ctrl+Delete meet in
 * Exclui. A record number is a row's position in the grid's loaded rows and in the manager alike,
 * so both must keep the same order. Derived forms supply the manager through SetDAOFactory and
 * follow loads and selection through GridCarregada and RegistroSelecionado.
 */
#include "platform/vekcontrols/TfrConsulta_Padrao_VEK.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/core/Texts.h"
#include "platform/db/EDatabaseError.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/vekcontrols/TCampoContainer.h"
#include "platform/vekcontrols/TFieldsContainer.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TString_Padrao_VEK.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/UnitOfWork.h"

namespace pm {

namespace {

constexpr const char* kConsultaNegada = "Usuário sem permissão para consultar registros nesta tela!";
constexpr const char* kExclusaoNegada = "Usuário sem permissão para excluir registros nesta tela!";
constexpr const char* kNenhumRegistroParaExcluir = "Não há registros para serem excluídos!";
constexpr const char* kNenhumExcluido = "Nenhum registro foi excluído:";
constexpr const char* kNaoExcluidos = "Os registros abaixo não foram excluídos:";

// The question names what goes: "Confirma a exclusão do registro?", "... dos 40 registros?".
std::string PerguntaExclusao(size_t quantos) {
    return quantos == 1 ? "Confirma a exclusão do registro?" : "Confirma a exclusão dos " + std::to_string(quantos) + " registros?";
}

// Why nothing was deleted. Rows that others depend on are told by the table that holds those.
std::string FalhaExclusao(size_t quantos, const std::exception& erro) {
    const std::string inicio = quantos == 1 ? "O registro não foi excluído: " : "Os registros não foram excluídos: ";
    const auto* banco = dynamic_cast<const EDatabaseError*>(&erro);
    // Only a foreign key violation is reworded for the user; other errors show their own text
    // after the same beginning.
    if (banco == nullptr || !banco->IsForeignKeyViolation()) return inicio + erro.what();
    const std::string tabela = banco->ForeignKeyTable();
    return inicio + (tabela.empty() ? std::string("há registros de outra tabela") : "há registros da tabela " + tabela) +
           (quantos == 1 ? " que dependem dele." : " que dependem deles.") + " Exclua-os antes.";
}

}  // namespace

TfrConsulta_Padrao_VEK::TfrConsulta_Padrao_VEK(TComponent* owner) : TfrSimples_VEK(owner) {
    tbConsulta = Add<TToolBar>("tbConsulta");
    spOK = Add<TSpeedButton>("spOK", tbConsulta);
    spOK->SetHint("Selecionar registro (Enter)");
    spOK->OnClick = Method(this, &TfrConsulta_Padrao_VEK::spOKClick);
    spExcluir = Add<TSpeedButton>("spExcluir", tbConsulta);
    spExcluir->SetHint("Excluir registro (Ctrl+Delete)");
    spExcluir->OnClick = Method(this, &TfrConsulta_Padrao_VEK::spExcluirClick);
    spExcluirTodos = Add<TSpeedButton>("spExcluirTodos", tbConsulta);
    spExcluirTodos->SetCaption("Excluir todos");
    spExcluirTodos->SetHint("Excluir todos os registros listados");
    spExcluirTodos->OnClick = Method(this, &TfrConsulta_Padrao_VEK::spExcluirTodosClick);
    spEspelhado = Add<TSpeedButton>("spEspelhado", tbConsulta);
    spEspelhado->SetCaption("Espelhos");
    spEspelhado->SetHint("Espelhos da verba");
    // Stays hidden and has no click handler here; a form that wants it must provide both.
    spEspelhado->SetVisible(false);

    pnFiltro = Add<TPanel>("pnFiltro");
    lbFiltro = Add<TLabel>("lbFiltro", pnFiltro);
    lbFiltro->SetCaption("Filtrar por:");
    cbCampoFiltro = Add<TComboBox>("cbCampoFiltro", pnFiltro);
    cbCampoFiltro->SetStyle(TComboBoxStyle::csDropDownList);
    cbCampoFiltro->OnChange = [this](TObject*) { Filtra(); };
    edFiltro = Add<TEdit>("edFiltro", pnFiltro);
    edFiltro->OnChange = [this](TObject*) { Filtra(); };

    grGrid_Padrao_VEK = Add<TGrid_Padrao_VEK>("grGrid_Padrao_VEK");
    grGrid_Padrao_VEK->OnDblClick = [this](TObject*) { Seleciona(); };
    // The buttons are brought up to date before the hook runs, so an override of
    // RegistroSelecionado finds them matching the new record.
    grGrid_Padrao_VEK->OnMudaRegistro = [this](TObject*, int registro) {
        AtualizaAcoes();
        RegistroSelecionado(registro);
    };
    sbStatus = Add<TStatusBar>("sbStatus");
    sbStatus->SetSimplePanel(true);
    // Comes last because it ends in AtualizaAcoes, which reads the grid and the buttons created
    // above. Deletion is off until a form asks for it.
    SetExclusao(TExclusaoConsulta::Nenhuma);
}

void TfrConsulta_Padrao_VEK::SetExclusao(TExclusaoConsulta exclusao) {
    exclusao_ = exclusao;
    const bool registro = exclusao != TExclusaoConsulta::Nenhuma;
    const bool todos = exclusao == TExclusaoConsulta::Todos;
    spExcluir->SetVisible(registro);
    spExcluirTodos->SetVisible(todos);
    AtualizaAcoes();
}

void TfrConsulta_Padrao_VEK::AtualizaAcoes() {
    // A negative record number means that no row is selected.
    const bool selecionado = grGrid_Padrao_VEK->RegistroAtual() >= 0;
    spOK->SetEnabled(selecionado);
    spExcluir->SetEnabled(selecionado && exclusao_ != TExclusaoConsulta::Nenhuma);
    spExcluirTodos->SetEnabled(grGrid_Padrao_VEK->LinhasExibidas() > 0 && exclusao_ == TExclusaoConsulta::Todos);
}

// The control that receives the chosen row: the first entry of the opener's list, else this form's
// owner. A form in either place does not count, since a value cannot be written into it; null
// means there is nowhere to write.
TControl* TfrConsulta_Padrao_VEK::Destino() const {
    auto isTarget = [](TControl* c) { return c != nullptr && dynamic_cast<TForm*>(c) == nullptr; };
    if (TControl* first = ListaObj().As<TControl>(0); isTarget(first)) return first;
    if (auto* owner = dynamic_cast<TControl*>(Owner()); isTarget(owner)) return owner;
    return nullptr;
}

// The container is recognized by its link to this grid, not by name, so a form may own other
// containers as well. Null when none is linked.
TFieldsContainer* TfrConsulta_Padrao_VEK::ContainerGrid() const {
    for (int i = 0; i < ComponentCount(); ++i) {
        if (auto* container = dynamic_cast<TFieldsContainer*>(Components(i)); container && container->Grid() == grGrid_Padrao_VEK)
            return container;
    }
    return nullptr;
}

// The name under which the user's rights are looked up. The first source that answers wins: a
// right set on the grid's container, the declared one, the form of the destination control, and at
// last this class's own name. Permissoes and the deletion log both use it, so a change here
// affects access and audit together.
std::string TfrConsulta_Padrao_VEK::PrivilegioForm() const {
    if (const TFieldsContainer* c = ContainerGrid(); c != nullptr && c->PrivilegioFormDefinido()) return c->PrivilegioForm();
    // The register it serves, as its registration declares; else the screen it was opened from.
    if (std::string declarado = TControleUsuario::DireitoDeclarado(*this, ClassName()); !declarado.empty()) return declarado;
    if (const TControl* destino = Destino()) {
        if (const TForm* form = destino->ParentForm()) return TControleUsuario::DireitoDaClasse(*this, form->ClassName());
    }
    return ClassName();
}

TPermissoes TfrConsulta_Padrao_VEK::Permissoes() const { return TControleUsuario::getPermissoes(*this, PrivilegioForm()); }

void TfrConsulta_Padrao_VEK::FormCreate() {
    TfrSimples_VEK::FormCreate();
    // Called here and not in the constructor, where a virtual call would not reach the derived
    // class's override.
    dao_ = SetDAOFactory();
}

void TfrConsulta_Padrao_VEK::FormShow() {
    TfrSimples_VEK::FormShow();
    // Checked before RefreshGrid, so a user without the right sees the message and no rows; Abort
    // leaves by exception and skips the rest.
    if (!Permissoes().Consulta()) {
        DlgWarOk(this, kConsultaNegada);
        Abort();
    }
    RefreshGrid();
    if (edFiltro->CanFocus())
        edFiltro->SetFocus();
    else if (grGrid_Padrao_VEK->CanFocus())
        grGrid_Padrao_VEK->SetFocus();
}

// The order matters: the filter combo is filled from the columns just loaded, Filtra reads the
// combo, and GridCarregada runs last, when the grid is complete. A missing or inactive manager
// empties the grid, but the other steps still run.
void TfrConsulta_Padrao_VEK::RefreshGrid() {
    if (dao_ != nullptr && dao_->Active())
        grGrid_Padrao_VEK->Carrega(*dao_);
    else
        grGrid_Padrao_VEK->Limpa();
    PreencheCamposFiltro();
    Filtra();
    GridCarregada();
}

// The columns a person may filter by; the description (the first text column that is not a
// key) comes chosen.
void TfrConsulta_Padrao_VEK::PreencheCamposFiltro() {
    // The chosen title is remembered because the list is rebuilt on each refresh; without it a
    // reload would throw away the user's choice.
    const std::string atual = cbCampoFiltro->ItemIndex() >= 0 ? cbCampoFiltro->Items()[cbCampoFiltro->ItemIndex()] : "";
    const TFieldsContainer* container = ContainerGrid();
    cbCampoFiltro->Items().Clear();
    int descricao = -1;
    for (const auto& coluna : grGrid_Padrao_VEK->Colunas()) {
        if (!coluna.visivel) continue;
        // The combo shows the title and carries the column name as its object, which is what
        // Filtra reads back.
        const int index =
            cbCampoFiltro->Items().AddObject(coluna.titulo, std::make_shared<TString_Padrao_VEK>(coluna.coluna));
        const TCampoContainer* campo = container != nullptr ? container->Campo(coluna.coluna) : nullptr;
        const bool chave = campo != nullptr && campo->Chave();
        // The kind is judged by the first record alone, so a text column whose first value is not
        // of kind Text is passed over as the description.
        const DbValue& primeiro = grGrid_Padrao_VEK->Valor(0, coluna.coluna);
        if (descricao < 0 && !chave && primeiro.GetKind() == DbValue::Kind::Text) descricao = index;
    }
    const int anterior = cbCampoFiltro->Items().IndexOf(atual);
    // The earlier choice comes first, then the description, then the first item, and -1 for an
    // empty list. With a key column at 0 and a text column at 1, the first load chooses 1; if the
    // user then picks 0, later loads keep 0.
    cbCampoFiltro->SetItemIndex(anterior >= 0 ? anterior : (descricao >= 0 ? descricao : (cbCampoFiltro->Items().Count() > 0 ? 0 : -1)));
}

void TfrConsulta_Padrao_VEK::Filtra() {
    const auto* escolhida = dynamic_cast<const TString_Padrao_VEK*>(cbCampoFiltro->SelectedObject());
    const std::string coluna = escolhida != nullptr ? escolhida->GetValor() : std::string();
    const std::string texto(Trim(edFiltro->Text()));
    // For a column of filter type 1 the typed text is first turned into codes by getStrCodigoType,
    // and the grid is filtered by those. An empty text takes the plain path, whatever the type.
    if (!texto.empty() && FiltroType(coluna) == 1)
        grGrid_Padrao_VEK->FiltraCodigos(coluna, getStrCodigoType(coluna, texto));
    else
        grGrid_Padrao_VEK->Filtra(coluna, texto);
    // Counts the lines left after the filter, not the records loaded.
    sbStatus->SetSimpleText(std::to_string(grGrid_Padrao_VEK->LinhasExibidas()) + " registro(s)");
}

// Zero-based positions of the names that contain the text, ignoring case and accents: "fe" in
// {"Ativo", "Férias", "Afastado"} gives {1}. An empty text is contained in each name and so gives
// all positions.
std::vector<int64_t> TfrConsulta_Padrao_VEK::PosicoesDosNomes(const std::vector<std::string>& nomes, std::string_view texto) {
    const std::string procurado = ToUpper(RemoveAccents(Trim(texto)));
    std::vector<int64_t> posicoes;
    for (size_t i = 0; i < nomes.size(); ++i)
        if (ToUpper(RemoveAccents(nomes[i])).find(procurado) != std::string::npos) posicoes.push_back(static_cast<int64_t>(i));
    return posicoes;
}

// Walks from the first row, so record 3 takes First and three calls of Next, and the cost grows
// with the number. A negative number leaves the manager where it was. It is correct only while the
// manager's rows keep the order the grid was loaded in.
void TfrConsulta_Padrao_VEK::PosicionaDAO(int registro) {
    if (dao_ == nullptr || registro < 0) return;
    dao_->First();
    for (int i = 0; i < registro && !dao_->Eof(); ++i) dao_->Next();
}

// Adds to the caption as it stands, so a second call appends a second part.
void TfrConsulta_Padrao_VEK::AcrescentaCaption(std::string_view codigo, std::string_view nome) {
    SetCaption(Caption() + " " + CaptionPart(codigo, nome));
}

// The column whose value goes into an opener that is no key of a container: the one the edit asks
// for; else the consult's first key that none of the edit's masters already gives (the employee's
// code, not the company's), else its first key, else its first column.
std::string TfrConsulta_Padrao_VEK::ColunaDoDestino(const TControl& destino) const {
    const auto* edit = dynamic_cast<const TEdit_Codigo_Padrao*>(&destino);
    if (edit != nullptr) {
        // The edit's wish counts only if the grid has that column; otherwise the search goes on
        // through the keys.
        if (std::string pedida = edit->ColunaRetorno(); !pedida.empty() && grGrid_Padrao_VEK->TemColuna(pedida)) return pedida;
    }
    std::vector<std::string> chaves;
    if (const TFieldsContainer* proprio = ContainerGrid())
        for (const TCampoContainer* chave : proprio->Chaves())
            if (grGrid_Padrao_VEK->TemColuna(chave->Coluna())) chaves.push_back(chave->Coluna());
    if (edit != nullptr) {
        const std::vector<TEdit_Codigo_Padrao*> mestres = edit->MasterEdits();
        for (const std::string& chave : chaves) {
            const bool doMestre = std::any_of(mestres.begin(), mestres.end(), [&](const TEdit_Codigo_Padrao* m) {
                // Compared in upper case, so a difference in letter case does not make a master's
                // key look like a free one.
                return ToUpper(m->ColunaRetorno()) == ToUpper(chave);
            });
            if (!doMestre) return chave;
        }
    }
    // Reached when the destination is no code edit, or when its masters already give each of the
    // keys.
    if (!chaves.empty()) return chaves.front();
    return grGrid_Padrao_VEK->Colunas().empty() ? std::string() : grGrid_Padrao_VEK->Colunas().front().coluna;
}

// Returns false, and leaves the screen open, when no row is selected or the form brings nothing
// back. Otherwise the row is delivered, the screen closes, and the destination gets the focus.
bool TfrConsulta_Padrao_VEK::Seleciona() {
    const int registro = grGrid_Padrao_VEK->RegistroAtual();
    if (registro < 0 || !RetornaRegistro()) return false;
    // True means that the row was already delivered in its own way, so only the closing is left to
    // do.
    if (ExecuteRetornoConsulta(registro)) {
        if (Modal())
            SetModalResult(mrOk);
        else
            Close();
        return true;
    }
    TControl* destino = Destino();
    if (destino != nullptr) {
        // The key values of the row into the opener's key edits that the row has.
        bool escreveu = false;
        if (TFieldsContainer* alvo = TFieldsContainer::DoControle(*destino)) {
            // A record with several keys gets them all from the same row, not just the one in the
            // control that opened the consult; keys without a control or without a column in the
            // grid are left as they are.
            for (TCampoContainer* chave : alvo->Chaves()) {
                if (chave->Controle() == nullptr || !grGrid_Padrao_VEK->TemColuna(chave->Coluna())) continue;
                chave->Carrega(grGrid_Padrao_VEK->Valor(registro, chave->Coluna()));
                // Stays false when the other keys were filled but not the destination itself, so
                // that the single value below is still written to it.
                escreveu = escreveu || chave->Controle() == destino;
            }
        }
        if (!escreveu) {
            const std::string coluna = ColunaDoDestino(*destino);
            // A temporary field is built around the destination so that the value goes through the
            // same Carrega as the container's fields.
            TCampoContainer(coluna.empty() ? "BDCODIGO" : coluna, destino, nullptr)
                .Carrega(grGrid_Padrao_VEK->Valor(registro, coluna));
        }
    }
    if (Modal())
        SetModalResult(mrOk);
    else
        Close();
    if (auto* edit = dynamic_cast<TWinControl*>(destino); edit != nullptr && edit->CanFocus()) {
        edit->SetFocus();
        // The key is posted after the value is in place, so the destination receives Enter as if
        // the user had typed the code and confirmed it.
        TApplication::For(*this).PostKey(edit, VK_RETURN);
    }
    return true;
}

void TfrConsulta_Padrao_VEK::spOKClick(TObject*) { Seleciona(); }

void TfrConsulta_Padrao_VEK::spExcluirClick(TObject*) {
    const int registro = grGrid_Padrao_VEK->RegistroAtual();
    // With nothing selected the list goes empty, and Exclui tells the user so.
    Exclui(registro < 0 ? std::vector<int>{} : std::vector<int>{registro});
}

void TfrConsulta_Padrao_VEK::spExcluirTodosClick(TObject*) {
    std::vector<int> registros;
    for (int row = 0; row < grGrid_Padrao_VEK->LinhasExibidas(); ++row)
        registros.push_back(grGrid_Padrao_VEK->RegistroDaLinha(grGrid_Padrao_VEK->FixedRows() + row));
    Exclui(registros);
}

// Deletes the given records in one unit of work, after the checks and the confirmation. True means
// that at least one record was deleted, even if others were kept back by MotivoNaoExclui; false
// means a refusal, a "no" or an error.
bool TfrConsulta_Padrao_VEK::Exclui(const std::vector<int>& registros) {
    // The buttons are absent then; a click that reaches here anyway deletes nothing.
    if (dao_ == nullptr || exclusao_ == TExclusaoConsulta::Nenhuma) return false;
    if (registros.size() > 1 && exclusao_ != TExclusaoConsulta::Todos) return false;
    if (!Permissoes().Exclui()) {
        DlgWarOk(this, kExclusaoNegada);
        return false;
    }
    if (registros.empty()) {
        DlgWarOk(this, kNenhumRegistroParaExcluir);
        return false;
    }
    std::vector<int> ordem;
    std::string mantidos;
    // A lone record that may not go ends here with its reason. Among several, the refused ones are
    // noted and the others go on: of three with one refused, the question speaks of two and the
    // third is listed at the end.
    for (int registro : registros) {
        const std::string motivo = MotivoNaoExclui(registro);
        if (motivo.empty()) {
            ordem.push_back(registro);
        } else if (registros.size() == 1) {
            DlgWarOk(this, motivo);
            return false;
        } else {
            mantidos += "\n" + DescreveRegistro(registro) + " - " + motivo;
        }
    }
    if (ordem.empty()) {
        DlgWarOk(this, kNenhumExcluido + mantidos);
        return false;
    }
    if (DlgConfSimNao(this, PerguntaExclusao(ordem.size()), TMsgDlgBtn::mbNo) != mrYes) return false;
    // Records 2 and 5 go as 5, then 2; the other way round, 5 would have become 4 by its turn. The
    // grid is not reloaded until the end, so its texts can still be read by the old numbers.
    std::sort(ordem.rbegin(), ordem.rend());  // the rows before a deleted one keep their place
    auto* log = Create<TLogEvent>(this, dao_->TableName(), taExclusao);
    log->SetForm(PrivilegioForm());
    std::vector<SqlCommand> comandos;
    try {
        // The deletions and their log entries share this unit, and Commit is reached only if none
        // of them threw.
        UnitOfWork exclusao(*dao_);
        const std::vector<std::string> chave = dao_->GetPKColumns();
        for (int registro : ordem) {
            log->InicializaVariaveis(true);
            for (const auto& coluna : chave)
                if (grGrid_Padrao_VEK->TemColuna(coluna)) log->SetDadosPrincipais(coluna, grGrid_Padrao_VEK->Valor(registro, coluna));
            for (const auto& coluna : grGrid_Padrao_VEK->Colunas()) {
                const std::string texto = grGrid_Padrao_VEK->Texto(registro, coluna.coluna);
                if (coluna.visivel && !texto.empty()) log->AddAcao("[Exclusão] " + coluna.titulo + ": " + texto);
            }
            // The command is made from the grid's values before the row goes, and is kept to run
            // after all deletions.
            comandos.push_back(log->ComandoLogger());
            // Delete and the BeforeDelete handler act on the manager's current row, so it must be
            // placed on the record first.
            PosicionaDAO(registro);
            if (TFieldsContainer* container = ContainerGrid(); container != nullptr && container->BeforeDelete)
                container->BeforeDelete(container);
            dao_->Delete(true, false);
        }
        ExecutaLogAuditoria(*dao_, comandos);
        exclusao.Commit();
    } catch (const std::exception& erro) {
        // The unit of work has already gone out of scope here, without Commit, before the log is
        // destroyed and the message waits for the user.
        DestroyComponent(log);
        MessageDlgVEK(this, FalhaExclusao(ordem.size(), erro), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
        RefreshGrid();
        return false;
    }
    DestroyComponent(log);
    // Runs after the commit and before the reload, so what an override changes in the manager
    // shows in the refreshed grid.
    ExclusaoGravada();
    RefreshGrid();
    if (!mantidos.empty()) DlgWarOk(this, kNaoExcluidos + mantidos);
    return true;
}

// Names a record by its key columns, as in "Empresa 1, Código 25", for the list of records kept
// back. It needs a manager, which Exclui has checked by then. Grid names are put in upper case
// before the search, so the manager's key names must be in upper case to match.
std::string TfrConsulta_Padrao_VEK::DescreveRegistro(int registro) const {
    std::string texto;
    const std::vector<std::string> chave = dao_->GetPKColumns();
    for (const auto& coluna : grGrid_Padrao_VEK->Colunas()) {
        if (std::find(chave.begin(), chave.end(), ToUpper(coluna.coluna)) == chave.end()) continue;
        texto += (texto.empty() ? "" : ", ") + coluna.titulo + " " + grGrid_Padrao_VEK->Texto(registro, coluna.coluna);
    }
    return texto;
}

void TfrConsulta_Padrao_VEK::FormKeyDown(uint16_t& key, TShiftState shift) {
    TfrSimples_VEK::FormKeyDown(key, shift);
    // Enter selects only while the grid has the focus, so in the filter edit it keeps its usual
    // effect. Setting key to 0 marks it as used.
    if (key == VK_RETURN && shift.Empty() && FocusedControl() == grGrid_Padrao_VEK) {
        key = 0;
        Seleciona();
    } else if (key == VK_DELETE && shift == TShiftState(ssCtrl) && spExcluir->Visible() && spExcluir->EnabledInTree()) {
        key = 0;
        spExcluir->Click();
    }
}


}  // namespace pm
