/*
 * Carries one database record between a manager and the screen controls bound to its columns, with
 * detail containers attached to a master. The state (Vazio, Inclusao, Alteracao) decides what an
 * operation may do, and the snapshot taken by Retrato is what changes are measured against.
 * Leaving a key control leads through ChaveSaida to Localiza or NovoRegistro; Confirma leads to
 * Grava, which validates, writes master and detail in one unit of work and runs the audit commands
 * before the commit. Fields have to be added before the manager and master are set, since that is
 * when the key events are hooked.
 */
#include "platform/vekcontrols/TFieldsContainer.h"

#include <algorithm>
#include <charconv>

#include "platform/core/EConvertError.h"
#include "platform/core/Error.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/db/UnitOfWork.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/db/DbContext.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/Filter.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/db/TableInfo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TDialogRequest.h"
#include "platform/ui/TEdit_Codigo_Padrao.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TClassRegistry.h"
#include "platform/vekcontrols/TListaObj.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TLogEvent.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

// Holds a flag set for a scope and puts back what it was.
class TBoolReset {
public:
    explicit TBoolReset(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    // Putting back the earlier value, not false, lets scopes nest: when an inner one ends, the
    // flag stays set for the outer one.
    ~TBoolReset() { flag_ = before_; }
    TBoolReset(const TBoolReset&) = delete;
    TBoolReset& operator=(const TBoolReset&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace

namespace {

constexpr const char* kSemInclusao = "Usuário sem permissão para incluir registros nesta tela!";
constexpr const char* kSemAlteracao = "Usuário sem permissão para alterar registros nesta tela!";
constexpr const char* kSemExclusao = "Usuário sem permissão para excluir registros nesta tela!";
constexpr const char* kSemConsulta = "Usuário sem permissão para consultar registros nesta tela!";
constexpr const char* kNadaParaGravar = "Não há registro em edição para gravar!";
constexpr const char* kNadaParaExcluir = "Não há registro gravado para excluir!";
constexpr const char* kConfirmaExclusao = "Confirma a exclusão do registro?";
constexpr const char* kPendentes = "O registro foi alterado. Deseja gravar as alterações?";
constexpr const char* kChaveDuplicada = "Já existe um registro com esta chave!";
constexpr const char* kSemRegistros = "Nenhum registro encontrado!";
constexpr const char* kMestreVazio = "Informe primeiro a chave do registro principal!";

std::string Obrigatorio(const TCampoContainer& campo) { return "O campo ^" + campo.Caption() + " é obrigatório!"; }
std::string Invalido(const TCampoContainer& campo) { return "O campo ^" + campo.Caption() + " tem um valor inválido!"; }

TForm* FormOf(const TComponent& component) {
    for (const TComponent* c = &component; c != nullptr; c = c->Owner()) {
        if (auto* form = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(form);
    }
    return nullptr;
}

void CollectContainers(TComponent& owner, std::vector<TFieldsContainer*>& out) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TComponent* c = owner.Components(i);
        if (auto* container = dynamic_cast<TFieldsContainer*>(c)) out.push_back(container);
        // Containers come out depth first in component order, and DoControle relies on that order
        // when it falls back to the first match.
        if (dynamic_cast<TForm*>(c) == nullptr) CollectContainers(*c, out);  // not into other screens
    }
}

}  // namespace

TFieldsContainer::TFieldsContainer(TComponent* owner) : TComponent(owner), log_(Create<TLogEvent>(this)) {}

TFieldsContainer::~TFieldsContainer() {
    // Master and details point at each other without owning, so both directions are cut here;
    // otherwise whichever survives would keep a pointer to a destroyed container.
    if (mestre_ != nullptr) mestre_->detalhes_.erase(std::remove(mestre_->detalhes_.begin(), mestre_->detalhes_.end(), this),
                                                     mestre_->detalhes_.end());
    for (TFieldsContainer* detalhe : detalhes_) detalhe->mestre_ = nullptr;
    // Called here because the members of this class still exist; by the time a base destructor
    // runs, they are gone.
    DestroyComponents();
}

TCampoContainer& TFieldsContainer::Add(std::string coluna, TControl* controle, TLabel* label) {
    if (Campo(coluna) != nullptr) throw Error(Name() + ": a coluna " + coluna + " já está no container");
    // Each field is allocated on its own, so the reference returned and the pointers held by event
    // handlers stay valid when the vector grows.
    campos_.push_back(std::make_unique<TCampoContainer>(std::move(coluna), controle, label));
    return *campos_.back();
}

TCampoContainer& TFieldsContainer::AddColuna(std::string coluna, std::string titulo) {
    return Add(std::move(coluna), nullptr).SetTitulo(std::move(titulo));
}

TCampoContainer* TFieldsContainer::Campo(std::string_view coluna) const {
    for (const auto& campo : campos_)
        if (SameIdentifier(campo->Coluna(), coluna)) return campo.get();
    return nullptr;
}

TCampoContainer* TFieldsContainer::CampoDoControle(const TControl* controle) const {
    if (controle == nullptr) return nullptr;
    for (const auto& campo : campos_)
        if (campo->Controle() == controle) return campo.get();
    return nullptr;
}

// The order of the keys is the order in which the fields were added. chaveCarregada_ and
// chaveValores_ are indexed by it, so a key added after a record was loaded would put them out of
// step.
std::vector<TCampoContainer*> TFieldsContainer::Chaves() const {
    std::vector<TCampoContainer*> chaves;
    for (const auto& campo : campos_)
        if (campo->Chave()) chaves.push_back(campo.get());
    return chaves;
}

std::vector<TColunaGrid> TFieldsContainer::ColunasGrid() const {
    std::vector<TColunaGrid> colunas;
    for (const auto& campo : campos_) colunas.push_back(campo->ColunaGrid());
    return colunas;
}

void TFieldsContainer::SetDAOFactory(TDAOFactory* dao) {
    if (dao != nullptr && dao->TableName().empty())
        throw Error(Name() + ": o gerenciador de um container precisa de uma tabela própria");
    dao_ = dao;
    // The managers can be linked only when both exist, so the link is attempted here towards the
    // master and the details and again in SetContainerMestre. Either order of the two calls works.
    if (dao_ != nullptr && mestre_ != nullptr && mestre_->dao_ != nullptr) mestre_->dao_->AddAggregate(*dao_);
    for (TFieldsContainer* detalhe : detalhes_)
        if (dao_ != nullptr && detalhe->dao_ != nullptr) dao_->AddAggregate(*detalhe->dao_);
    InstalaEventos();
}

// The container's own key is the last one with a control that is not shared with the master. With
// company and partner as keys and the company edit belonging to the master, it is the partner; it
// can be null.
TCampoContainer* TFieldsContainer::ChavePropria() const {
    const auto chaves = Chaves();
    for (auto it = chaves.rbegin(); it != chaves.rend(); ++it)
        if ((*it)->Controle() != nullptr && !ChaveDoMestre(**it)) return *it;
    return nullptr;
}

bool TFieldsContainer::ChaveDoMestre(const TCampoContainer& campo) const {
    if (mestre_ == nullptr || campo.Controle() == nullptr) return false;
    // What makes a key the master's is the shared control, not an equal column name. A detail has
    // to be given the very same edit as its master for the two to be linked.
    const TCampoContainer* doMestre = mestre_->CampoDoControle(campo.Controle());
    return doMestre != nullptr && doMestre->Chave();
}

void TFieldsContainer::SetSearch(std::string className) {
    TCampoContainer* chave = ChavePropria();
    if (chave == nullptr) throw Error(Name() + ": SetSearch sem chave com controle");
    chave->SetConsulta(std::move(className));
}

void TFieldsContainer::SetSearchMaster(std::string className) {
    const auto chaves = Chaves();
    // Takes the first key with a control even when it belongs to the master, while SetSearch takes
    // the last one that does not.
    auto first = std::find_if(chaves.begin(), chaves.end(), [](const TCampoContainer* c) { return c->Controle() != nullptr; });
    if (first == chaves.end()) throw Error(Name() + ": SetSearchMaster sem chave com controle");
    (*first)->SetConsulta(std::move(className));
}

void TFieldsContainer::SetSearchWithOwner(std::string className, const TControl* owner) {
    TCampoContainer* campo = CampoDoControle(owner);
    if (campo == nullptr) throw Error(Name() + ": SetSearchWithOwner com um controle que não está no container");
    campo->SetConsulta(std::move(className));
}

// The name is joined into the SQL of ProximoCodigo, hence the check before it is kept.
void TFieldsContainer::SetGenerator(std::string sequence) { generator_ = std::string(CheckedIdentifier(sequence)); }

std::string TFieldsContainer::PrivilegioForm() const {
    // A privilege set explicitly wins; next comes the right governing the form's class, and a
    // container outside any form falls back on its own class name.
    if (!privilegioForm_.empty()) return privilegioForm_;
    TForm* form = FormOf(*this);
    return form != nullptr ? TControleUsuario::DireitoDaClasse(*this, form->ClassName()) : ClassName();
}

TPermissoes TFieldsContainer::Permissoes() const { return TControleUsuario::getPermissoes(*this, PrivilegioForm()); }

void TFieldsContainer::SetContainerMestre(TFieldsContainer* mestre) {
    if (mestre == this) throw Error(Name() + ": um container não é mestre de si mesmo");
    // The old master must forget this container before the new one is set, or it would go on
    // clearing it and deleting its rows as a detail.
    if (mestre_ != nullptr) mestre_->detalhes_.erase(std::remove(mestre_->detalhes_.begin(), mestre_->detalhes_.end(), this),
                                                     mestre_->detalhes_.end());
    mestre_ = mestre;
    if (mestre_ == nullptr) return;
    mestre_->detalhes_.push_back(this);
    if (dao_ != nullptr && mestre_->dao_ != nullptr) mestre_->dao_->AddAggregate(*dao_);
    InstalaEventos();
}

void TFieldsContainer::SetGrid(TGrid_Padrao_VEK* grid) {
    grid_ = TWeakRef<TGrid_Padrao_VEK>(grid);
    if (grid != nullptr) grid->SetFieldsContainer(this);
}

TGrid_Padrao_VEK* TFieldsContainer::Grid() const { return grid_.Get(); }

// The key edits look the record up when left forwards; Enter or Tab on a detail's last field
// saves the detail.
void TFieldsContainer::InstalaEventos() {
    if (dao_ == nullptr) return;
    TWeakRef<TFieldsContainer> self(this);
    for (const auto& campo : campos_) {
        TWinControl* editor = campo->Editor();
        // A key shared with the master is hooked by the master's own container; hooking it here as
        // well would make one exit look up two records.
        if (editor == nullptr || !campo->Chave() || ChaveDoMestre(*campo)) continue;
        // SetDAOFactory and SetContainerMestre both lead here, so an editor already hooked is
        // skipped; otherwise its handler would wrap itself and look the record up twice.
        if (std::find(instalados_.begin(), instalados_.end(), editor) != instalados_.end()) continue;
        instalados_.push_back(editor);
        TCampoContainer* c = campo.get();
        // The handler found in place runs first and is kept. The weak reference matters because
        // the editor may outlive the container, and the handler then does nothing more.
        editor->OnExit = [previous = editor->OnExit, self, c](TObject* sender) {
            if (previous) previous(sender);
            if (TFieldsContainer* container = self.Get()) container->ChaveSaida(*c);
        };
    }
    if (mestre_ == nullptr || ultimoInstalado_) return;
    // The loop leaves the last editable field, and a key in that place resets it to null. With
    // fields key, quantity, value the hook goes on value; with an editable key at the end there is
    // none.
    TWinControl* ultimo = nullptr;
    for (const auto& campo : campos_)
        if (campo->Editor() != nullptr && !campo->SomenteLeitura()) ultimo = campo->Chave() ? nullptr : campo->Editor();
    if (ultimo == nullptr) return;
    ultimoInstalado_ = true;
    ultimo->OnKeyDown = [previous = ultimo->OnKeyDown, self](TObject* sender, uint16_t& key, TShiftState shift) {
        if (previous) previous(sender, key, shift);
        TFieldsContainer* container = self.Get();
        // A key of zero was already consumed by the earlier handler. Setting it to zero in turn
        // stops Enter or Tab from moving the focus on after the save.
        if (container != nullptr && key != 0 && (key == VK_RETURN || key == VK_TAB) && shift.Empty() &&
            container->UltimoCampoConfirma())
            key = 0;
    };
}

std::vector<std::string> TFieldsContainer::TextosChave() const {
    std::vector<std::string> textos;
    for (const TCampoContainer* chave : Chaves()) textos.push_back(chave->Texto());
    return textos;
}

// Escreve and Exclui walk the fields with a counter into this list, so its condition (no key, has
// a control) and its order must change together with theirs. Read-only fields are included.
std::vector<std::string> TFieldsContainer::TextosDados() const {
    std::vector<std::string> textos;
    for (const auto& campo : campos_)
        if (!campo->Chave() && campo->Controle() != nullptr) textos.push_back(campo->Texto());
    return textos;
}

bool TFieldsContainer::ChavesInformadas() const {
    const auto chaves = Chaves();
    // all_of is true for an empty range, so without this test a container with no keys would count
    // as filled in.
    if (chaves.empty()) return false;
    return std::all_of(chaves.begin(), chaves.end(), [](const TCampoContainer* c) { return !c->Vazio(); });
}

bool TFieldsContainer::Alterado() const {
    // Only the non-key texts are compared; a changed key is dealt with by ChaveSaida and Confirma.
    // An empty container has nothing to lose and is not reported as changed.
    return estado_ != TEstadoRegistro::Vazio &&
           (TextosDados() != retrato_ || (OnAlteradoForaDosCampos && OnAlteradoForaDosCampos()));
}

void TFieldsContainer::ChaveSaida(TCampoContainer& campo) {
    TWinControl* editor = campo.Editor();
    // Going back upwards is no request for a lookup, so the key may be left half typed.
    if (editor == nullptr || editor->GetExitAcima() || dao_ == nullptr) return;
    const auto chaves = Chaves();
    const bool outrasInformadas = std::all_of(chaves.begin(), chaves.end(), [&](const TCampoContainer* c) {
        return c == &campo || !c->Vazio();
    });
    // An own key left empty while the other keys are filled asks for a new record with the next
    // code, provided the field allows new codes.
    const bool novoCodigo = campo.NovoCodigo() && campo.Vazio() && outrasInformadas;
    if (!novoCodigo && !ChavesInformadas()) return;
    // Passing through an unchanged key must not read the record again, which would replace what
    // was typed and not yet saved.
    if (!novoCodigo && estado_ != TEstadoRegistro::Vazio && TextosChave() == chaveCarregada_) return;
    if (mestre_ != nullptr && mestre_->estado_ == TEstadoRegistro::Vazio) {
        // The master's keys were typed without being left: its record first, this key kept.
        const std::string digitado = campo.Controle()->Text();
        const bool mestreLocalizado = mestre_->Localiza();
        // Locating the master empties its details through LimpaDetalhes, including the key just
        // typed here, so the text is put back whether or not the master was located.
        campo.Controle()->SetText(digitado);
        if (!mestreLocalizado) {
            DlgWarOk(this, kMestreVazio);
            mestre_->FocaChave();
            return;
        }
    }
    // False means that a save failed or was refused. Abort throws, so the lookup below does not
    // replace the unsaved record.
    if (!ResolvePendentes()) Abort();
    if (novoCodigo)
        NovoRegistro();
    else
        Localiza();
}

bool TFieldsContainer::UltimoCampoConfirma() {
    // The result says whether the keystroke was used up, not whether the save worked: false lets
    // Enter or Tab move the focus as usual.
    if (!autoPost_ || estado_ == TEstadoRegistro::Vazio) return false;
    if (!Confirma()) return true;  // the focus stays, or went to the field the refusal named
    // The next detail of the same master.
    LimpaDados();
    // Only the own key is emptied. The keys shared with the master stay, so the next detail goes
    // under the same record.
    if (TCampoContainer* propria = ChavePropria()) propria->Limpa();
    estado_ = TEstadoRegistro::Vazio;
    retrato_.clear();
    Notifica();
    FocaChave();
    return true;
}

void TFieldsContainer::CarregaDoDAO() {
    const TBoolReset carregando(carregando_);
    for (const auto& campo : campos_) {
        // A field whose column is not among the manager's fields is passed over and keeps its
        // content.
        if (campo->Controle() != nullptr && dao_->HasField(campo->Coluna())) campo->Carrega(dao_->FN(campo->Coluna()).Value());
    }
}

// What the record is now: the texts a change is measured against, the keys looked up.
void TFieldsContainer::Retrato() {
    chaveCarregada_ = TextosChave();
    // The key values are kept apart from the controls so that saving, deleting and stepping refer
    // to the record looked up, even after another key has been typed.
    chaveValores_.clear();
    for (const TCampoContainer* chave : Chaves()) chaveValores_.push_back(chave->Valor());
    retrato_ = TextosDados();
}

void TFieldsContainer::LimpaDados() {
    const TBoolReset carregando(carregando_);
    for (const auto& campo : campos_)
        if (!campo->Chave() && !campo->TemValorFixo()) campo->Limpa();
}

void TFieldsContainer::LimpaDetalhes() {
    for (TFieldsContainer* detalhe : detalhes_) {
        detalhe->LimpaDados();
        // Controls of shared keys are the master's and must keep their text, so only the detail's
        // own key is emptied.
        if (TCampoContainer* propria = detalhe->ChavePropria()) propria->Limpa();
        detalhe->estado_ = TEstadoRegistro::Vazio;
        detalhe->retrato_.clear();
    }
}

void TFieldsContainer::Notifica() {
    if (OnMudaRegistro) OnMudaRegistro(this);
}

// True means that the container now holds a record, stored or new: a key that is not found starts
// an insertion. False is left for missing keys, a master without a record and a refused consult
// permission.
bool TFieldsContainer::Localiza() {
    if (dao_ == nullptr) throw Error(Name() + ": container sem gerenciador");
    if (!ChavesInformadas()) return false;
    if (mestre_ != nullptr && mestre_->estado_ == TEstadoRegistro::Vazio) return false;
    Filter filtro;
    for (const TCampoContainer* chave : Chaves()) filtro.Where(chave->Coluna(), chave->Valor());
    dao_->Select(filtro);
    LimpaDetalhes();
    codigoGerado_ = false;
    if (!dao_->IsEmpty()) {
        // The permission is asked only once a row exists, so a user who may insert but not consult
        // can still start a new record by typing an unused key.
        if (!Permitido(Permissoes().Consulta(), kSemConsulta)) {
            LimpaDados();
            estado_ = TEstadoRegistro::Vazio;
            retrato_.clear();
            Notifica();
            return false;
        }
        CarregaDoDAO();
        estado_ = TEstadoRegistro::Alteracao;
        // Taken before AfterLoadFields, so a text that the handler changes in a control counts as
        // a change to be saved.
        Retrato();
        if (AfterLoadFields) AfterLoadFields(this);
    } else {
        LimpaDados();
        estado_ = TEstadoRegistro::Inclusao;
        if (OnNewRecord) OnNewRecord(this);
        // Taken after OnNewRecord, so the defaults it fills in do not count as changes and an
        // untouched new record can be left without a question. What AfterInsert changes does
        // count.
        Retrato();
        if (AfterInsert) AfterInsert(this);
    }
    Notifica();
    return true;
}

void TFieldsContainer::NovoRegistro() {
    LimpaDados();
    LimpaDetalhes();
    TCampoContainer* propria = ChavePropria();
    codigoGerado_ = false;
    if (propria != nullptr && propria->NovoCodigo() && propria->Vazio()) {
        propria->Carrega(ProximoCodigo(*propria));
        // Remembers that the program chose the code, which lets FalhaGravacao replace it if it
        // turns out to be taken and Cancela clear it.
        codigoGerado_ = true;
    }
    estado_ = TEstadoRegistro::Inclusao;
    if (OnNewRecord) OnNewRecord(this);
    Retrato();
    if (AfterInsert) AfterInsert(this);
    Notifica();
}

void TFieldsContainer::Novo() {
    TCampoContainer* propria = ChavePropria();
    if (propria != nullptr) propria->Limpa();
    LimpaDados();
    LimpaDetalhes();
    estado_ = TEstadoRegistro::Vazio;
    retrato_.clear();
    codigoGerado_ = false;
    const auto chaves = Chaves();
    const bool paisInformados = std::all_of(chaves.begin(), chaves.end(), [&](const TCampoContainer* c) {
        return c == propria || !c->Vazio();
    });
    // With the other keys filled the record starts at once and the focus goes to the first
    // editable field after the keys. Otherwise, or when no such field can take the focus, it goes
    // to a key.
    if (propria != nullptr && propria->NovoCodigo() && paisInformados && dao_ != nullptr) {
        NovoRegistro();
        // The code is given: the person goes on with the first field after the keys.
        for (const auto& campo : campos_) {
            TWinControl* editor = campo->Editor();
            if (!campo->Chave() && !campo->SomenteLeitura() && editor != nullptr && editor->CanFocus()) {
                editor->SetFocus();
                return;
            }
        }
    } else {
        Notifica();
    }
    FocaChave();
}

DbValue TFieldsContainer::ProximoCodigo(const TCampoContainer& campo) const {
    DbContext& db = dao_->Db();
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    if (!generator_.empty()) {
        // The sequence value is drawn when the record starts, not when it is saved, so a cancelled
        // insertion leaves a gap in the codes.
        sql->CommandText("select next value for " + generator_ + " as CODIGO from RDB$DATABASE", CommandMode::Open);
        return sql->FN("CODIGO").AsLargeInt();
    }
    // The next code within the other keys of the record (the company of a per-company code).
    const TableInfo& table = db.Schema().Table(dao_->TableName());
    Filter filtro;
    for (const TCampoContainer* chave : Chaves())
        if (chave != &campo) filtro.Where(chave->Coluna(), chave->Valor());
    const Filter::Sql where = filtro.Render(table, "A");
    // One more than the highest code under the same other keys: codes 1, 2 and 7 in a company give
    // 8, and gaps are not refilled. Nothing reserves the number, so two stations can get the same
    // one, a case FalhaGravacao handles.
    sql->CommandText("select max(A." + table.Column(campo.Coluna()) + ") as CODIGO from " + table.name + " A" +
                         (where.text.empty() ? std::string() : " where " + where.text),
                     CommandMode::Open, where.params);
    return sql->FN("CODIGO").AsLargeInt() + 1;
}

bool TFieldsContainer::Permitido(bool permitido, const char* texto) const {
    if (!permitido) DlgWarOk(this, texto);
    return permitido;
}

bool TFieldsContainer::Valida() {
    const bool novo = estado_ == TEstadoRegistro::Inclusao;
    // The right asked for depends on the state: inserting for a new record, altering for a stored
    // one.
    if (!Permitido(novo ? Permissoes().Inclui() : Permissoes().Altera(), novo ? kSemInclusao : kSemAlteracao)) return false;
    for (const auto& campo : campos_) {
        // Fields the person cannot correct (no control, read-only, fixed value) are not checked,
        // since a refusal would name something that cannot be mended on the screen.
        if (campo->Controle() == nullptr || campo->SomenteLeitura() || campo->TemValorFixo()) continue;
        if (campo->Obrigatorio() && campo->Vazio()) {
            DlgWarOk(this, Obrigatorio(*campo));
            FocaCampo(*campo);
            return false;
        }
        // The value is converted just to learn whether the text is valid. Doing it here means that
        // a bad number or date is refused before the transaction opens, with the focus on its
        // field.
        try {
            (void)campo->Valor();
        } catch (const EConvertError&) {
            DlgWarOk(this, Invalido(*campo));
            FocaCampo(*campo);
            return false;
        }
    }
    try {
        // A handler refuses either through the flag or by throwing EAbort. Both end in false
        // without a message from here, so the handler has to tell the person why.
        bool inconsistente = false;
        if (OnValidateOK) OnValidateOK(this, inconsistente);
        if (inconsistente) return false;
        if (BeforeConfirmation) BeforeConfirmation(this);
    } catch (const EAbort&) {
        return false;
    }
    return true;
}

void TFieldsContainer::ComandoLog(int tipo, const std::vector<std::string>& linhas, std::vector<SqlCommand>& log) {
    if (!gravaLog_ || linhas.empty()) return;
    log_->InicializaVariaveis(true);
    log_->SetTabela(dao_->TableName());
    log_->SetTipoAcao(tipo);
    // The key values come from the manager's current row, so this has to run while that row is the
    // record concerned: after Post when writing, before Delete when deleting.
    for (const TCampoContainer* chave : Chaves())
        if (dao_->HasField(chave->Coluna())) log_->SetDadosPrincipais(chave->Coluna(), dao_->FN(chave->Coluna()).Value());
    log_->AddAcao(linhas);
    // The command is only collected here; Grava and Exclui execute it inside their unit of work.
    log.push_back(log_->ComandoLogger());
    log_->ClearAcao();
}

// Writes the record in the manager's (or the master's) open transaction and gathers its audit entry.
void TFieldsContainer::Escreve(std::vector<SqlCommand>& log) {
    const bool novo = estado_ == TEstadoRegistro::Inclusao;
    std::vector<std::string> linhas;
    if (novo) {
        dao_->Append();
    } else {
        dao_->Edit();
    }
    // Two counters run beside the fields, one into chaveValores_ and one into retrato_, and each
    // must advance exactly for the fields its list holds.
    size_t chave = 0;
    size_t dado = 0;
    for (const auto& campo : campos_) {
        if (campo->Chave()) {
            const DbValue& valor = chaveValores_.at(chave++);
            // Keys are written on insertion only, from the values looked up and not from the
            // controls. The key of a stored record is left as it is.
            if (novo && !campo->SomenteLeitura()) dao_->FN(campo->Coluna()).SetValue(valor);
            if (novo && campo->Controle() != nullptr && !campo->Texto().empty())
                linhas.push_back("[Inclusão] " + campo->Caption() + ": " + campo->Texto());
            continue;
        }
        if (campo->Controle() == nullptr && !campo->TemValorFixo()) continue;
        // The counter advances before the read-only test because the snapshot includes read-only
        // fields; swapping the two lines would compare later fields with the wrong old text.
        const std::string antes = campo->Controle() != nullptr ? retrato_.at(dado++) : std::string();
        if (campo->SomenteLeitura()) continue;
        const std::string depois = campo->Texto();
        if (novo) {
            dao_->FN(campo->Coluna()).SetValue(campo->Valor());
            if (campo->Controle() != nullptr && !depois.empty())
                linhas.push_back("[Inclusão] " + campo->Caption() + ": " + depois);
        } else if (campo->Controle() != nullptr && antes != depois) {
            // In a stored record only the columns whose text changed are set. A fixed value
            // without a control is therefore written on insertion alone.
            dao_->FN(campo->Coluna()).SetValue(campo->Valor());
            linhas.push_back("[Alteração] " + campo->Caption() + ": " + antes + " -> " + depois);
        }
    }
    dao_->Post();
    ComandoLog(novo ? taInclusao : taAlteracao, linhas, log);
}

void TFieldsContainer::Conclui(bool recarrega) {
    estado_ = TEstadoRegistro::Alteracao;
    codigoGerado_ = false;
    // Without a reload the controls keep their content, which matters when the save was set off by
    // leaving a key: the key just typed would be overwritten by the saved one.
    if (recarrega) {
        CarregaDoDAO();  // what the table stored: codes, defaults, rounding
        Retrato();
    }
    if (AfterApplyUpdates) AfterApplyUpdates(this);
    if (AfterConfirmation) AfterConfirmation(this);
    Notifica();
}

void TFieldsContainer::FalhaGravacao(const std::exception& erro) {
    const auto* banco = dynamic_cast<const EDatabaseError*>(&erro);
    if (banco != nullptr && banco->IsDuplicateKey()) {
        TCampoContainer* propria = ChavePropria();
        // Only a code the program generated may be exchanged. A duplicate key that the person
        // typed is reported and left for them to change.
        if (codigoGerado_ && propria != nullptr && estado_ == TEstadoRegistro::Inclusao) {
            // Another workstation took the code meanwhile: the record gets the next one.
            propria->Limpa();
            propria->Carrega(ProximoCodigo(*propria));
            // Confirma compares the key texts with the snapshot and Escreve writes its key values,
            // so the new code has to enter it before the next attempt.
            Retrato();
            DlgWarOk(this, "O código gerado já foi usado em outra estação; o registro ganhou o código " + propria->Texto() +
                               ". Grave novamente.");
        } else {
            DlgWarOk(this, kChaveDuplicada);
        }
        return;
    }
    MessageDlgVEK(this, std::string("O registro não foi gravado: ") + erro.what(), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK});
}

bool TFieldsContainer::Grava(bool recarrega) {
    if (dao_ == nullptr) throw Error(Name() + ": container sem gerenciador");
    TFieldsContainer* mestre = nullptr;
    // A master that is new or changed is saved along with the detail, since the detail row depends
    // on it; an unchanged master is left alone.
    if (mestre_ != nullptr && (mestre_->estado_ == TEstadoRegistro::Inclusao || mestre_->Alterado())) mestre = mestre_;
    // Both records are validated before the transaction opens, so a refusal in the detail leaves
    // the master unwritten.
    if (mestre != nullptr && !mestre->Valida()) return false;
    if (!Valida()) return false;
    // The master's manager opens the unit of work, its detail managers having been added to it as
    // aggregates.
    TDAOFactory& raiz = mestre_ != nullptr && mestre_->dao_ != nullptr ? *mestre_->dao_ : *dao_;
    std::vector<SqlCommand> log;
    try {
        UnitOfWork gravacao(raiz);
        // The master goes first so that a new one is written before the detail that refers to it.
        // Audit commands run in the same unit, and Commit is reached only if nothing throws.
        if (mestre != nullptr) mestre->Escreve(log);
        Escreve(log);
        if (BeforeApplyUpdates) BeforeApplyUpdates(this);
        if (OnLogGravacao) OnLogGravacao(this, log);
        ExecutaLogAuditoria(raiz, log);
        gravacao.Commit();
    } catch (const EAbort&) {
        // A handler that aborts ends the save silently; other exceptions are explained by
        // FalhaGravacao.
        return false;
    } catch (const std::exception& erro) {
        FalhaGravacao(erro);
        return false;
    }
    // State and snapshot move on only after the commit, so after a failure both containers still
    // know whether they were inserting or altering.
    if (mestre != nullptr) mestre->Conclui(recarrega);
    Conclui(recarrega);
    return true;
}

bool TFieldsContainer::Confirma() {
    if (estado_ == TEstadoRegistro::Vazio) {
        DlgWarOk(this, kNadaParaGravar);
        return false;
    }
    // Escreve works on the key looked up, not the one on the screen. Without this test, loading
    // 10, typing 20 and saving would write to record 10 while the screen shows 20.
    if (TextosChave() != chaveCarregada_) {
        TCampoContainer* propria = ChavePropria();
        DlgWarOk(this, "A chave do registro foi alterada: saia do campo ^" +
                           (propria != nullptr ? propria->Caption() : std::string("chave")) +
                           " para localizar o registro antes de gravar.");
        FocaChave();
        return false;
    }
    return Grava(true);
}

bool TFieldsContainer::ResolvePendentes() {
    // Details are settled first, because saving one needs its master's record, which cancelling or
    // replacing the master would take away.
    for (TFieldsContainer* detalhe : detalhes_)
        if (!detalhe->ResolvePendentes()) return false;
    if (!Alterado()) return true;
    // Grava is called directly because the person may already have typed another key, which
    // Confirma would refuse. For the same reason the fields are not reloaded.
    if (DlgConfSimNao(this, kPendentes) == mrYes) return Grava(false);
    Cancela();
    return true;
}

bool TFieldsContainer::Exclui(bool perguntar) {
    if (dao_ == nullptr) throw Error(Name() + ": container sem gerenciador");
    // Only a stored record can be deleted; a new one that was not saved is dropped with Cancela.
    if (estado_ != TEstadoRegistro::Alteracao) {
        DlgWarOk(this, kNadaParaExcluir);
        return false;
    }
    if (!Permitido(Permissoes().Exclui(), kSemExclusao)) return false;
    if (perguntar && DlgConfSimNao(this, kConfirmaExclusao) != mrYes) return false;
    try {
        if (BeforeDelete) BeforeDelete(this);
    } catch (const EAbort&) {
        return false;
    }
    // The lines tell the record as it was stored, whatever was typed since.
    std::vector<std::string> linhas;
    size_t chave = 0;
    size_t dado = 0;
    for (const auto& campo : campos_) {
        if (campo->Chave()) {
            const std::string& texto = chaveCarregada_.at(chave++);
            if (campo->Controle() != nullptr && !texto.empty()) linhas.push_back("[Exclusão] " + campo->Caption() + ": " + texto);
        } else if (campo->Controle() != nullptr) {
            const std::string& texto = retrato_.at(dado++);
            if (!texto.empty()) linhas.push_back("[Exclusão] " + campo->Caption() + ": " + texto);
        }
    }
    try {
        UnitOfWork exclusao(*dao_);
        // The detail rows go with the record, in its transaction.
        if (const int itens = ExcluiDetalhes(); itens > 0)
            linhas.push_back("[Exclusão] Itens excluídos com o registro: " + std::to_string(itens));
        std::vector<SqlCommand> log;
        // Built before the deletion, while the manager's current row still supplies the key
        // columns to the audit entry.
        ComandoLog(taExclusao, linhas, log);
        dao_->Delete(true, false);
        ExecutaLogAuditoria(*dao_, log);
        exclusao.Commit();
    } catch (const std::exception& erro) {
        MessageDlgVEK(this, std::string("O registro não foi excluído: ") + erro.what(), TMsgDlgType::mtError,
                      {TMsgDlgBtn::mbOK});
        return false;
    }
    LimpaDados();
    LimpaDetalhes();
    if (TCampoContainer* propria = ChavePropria()) propria->Limpa();
    estado_ = TEstadoRegistro::Vazio;
    retrato_.clear();
    if (AfterDelete) AfterDelete(this);
    Notifica();
    FocaChave();
    return true;
}

int TFieldsContainer::ExcluiDetalhes() {
    int excluidos = 0;
    const auto chaves = Chaves();
    for (TFieldsContainer* detalhe : detalhes_) {
        if (detalhe->dao_ == nullptr) continue;
        Filter filtro;
        bool ligado = false;
        for (const TCampoContainer* chave : detalhe->Chaves()) {
            if (!detalhe->ChaveDoMestre(*chave)) continue;
            const auto doMestre = std::find(chaves.begin(), chaves.end(), CampoDoControle(chave->Controle()));
            // The shared control leads from the detail's key to the master's, whose position picks
            // the stored key value. The search succeeds because ChaveDoMestre has confirmed that
            // the control is one of the master's keys.
            filtro.Where(chave->Coluna(), chaveValores_.at(static_cast<size_t>(doMestre - chaves.begin())));
            ligado = true;
        }
        // Without a shared key the filter is empty, and selecting with it would delete rows
        // belonging to other records.
        if (!ligado) continue;
        detalhe->dao_->Select(filtro);
        while (!detalhe->dao_->IsEmpty()) {
            detalhe->dao_->First();
            detalhe->dao_->Delete(true, false);
            ++excluidos;
        }
    }
    return excluidos;
}

void TFieldsContainer::Cancela() {
    // A stored record is shown again from the row the manager holds, without a new query. Any
    // other state goes back to an empty container.
    if (estado_ == TEstadoRegistro::Alteracao && dao_ != nullptr && !dao_->IsEmpty()) {
        CarregaDoDAO();
        Retrato();
    } else {
        LimpaDados();
        // A generated code is cleared with the record it was made for, whereas a code the person
        // typed stays in its control.
        if (TCampoContainer* propria = ChavePropria(); propria != nullptr && codigoGerado_) propria->Limpa();
        estado_ = TEstadoRegistro::Vazio;
        retrato_.clear();
        codigoGerado_ = false;
    }
    LimpaDetalhes();
    if (AfterCancel) AfterCancel(this);
    Notifica();
}

bool TFieldsContainer::Navega(TNavegacao para) {
    if (dao_ == nullptr) throw Error(Name() + ": container sem gerenciador");
    if (!Permitido(Permissoes().Consulta(), kSemConsulta)) return false;
    TCampoContainer* propria = ChavePropria();
    Filter filtro;
    std::vector<std::string> ordem;
    std::vector<std::string> colunas;
    for (const TCampoContainer* chave : Chaves()) {
        ordem.push_back(chave->Coluna());
        colunas.push_back(chave->Coluna());
        // The own key is left out and the other filled keys narrow the rows, so with company and
        // code as keys the steps stay within the company on the screen.
        if (chave != propria && !chave->Vazio()) filtro.Where(chave->Coluna(), chave->Valor());
    }
    const bool carregado = estado_ == TEstadoRegistro::Alteracao;
    const DbParams atual = chaveValores_;
    dao_->Select(filtro, ordem);
    if (dao_->IsEmpty()) {
        DlgInfOk(this, kSemRegistros);
        return false;
    }
    // Select has replaced the rows, so the record shown must be found again before stepping from
    // it. If there was none or it is gone, next starts at the first row and previous at the last.
    const bool posicionado = carregado && dao_->SearchKey(colunas, atual);
    const int antes = dao_->RecNo();
    switch (para) {
        case TNavegacao::Primeiro: dao_->First(); break;
        case TNavegacao::Ultimo: dao_->Last(); break;
        case TNavegacao::Proximo:
            if (posicionado) dao_->Next(); else dao_->First();
            break;
        case TNavegacao::Anterior:
            if (posicionado) dao_->Prior(); else dao_->Last();
            break;
    }
    // An unchanged RecNo means that there was no row to move to: on the last of five it is 5
    // before and after Next. The screen then keeps its record.
    if (posicionado && dao_->RecNo() == antes && (para == TNavegacao::Proximo || para == TNavegacao::Anterior)) {
        DlgInfOk(this, para == TNavegacao::Proximo ? "Este é o último registro!" : "Este é o primeiro registro!");
        return false;
    }
    LimpaDetalhes();
    CarregaDoDAO();
    estado_ = TEstadoRegistro::Alteracao;
    codigoGerado_ = false;
    Retrato();
    if (AfterLoadFields) AfterLoadFields(this);
    Notifica();
    return true;
}

void TFieldsContainer::Limpa() {
    // Unlike LimpaDados, this empties the keys too, except those shared with the master and fields
    // with a fixed value.
    for (const auto& campo : campos_)
        if (!campo->TemValorFixo() && !ChaveDoMestre(*campo)) campo->Limpa();
    LimpaDetalhes();
    estado_ = TEstadoRegistro::Vazio;
    retrato_.clear();
    chaveCarregada_.clear();
    chaveValores_.clear();
    codigoGerado_ = false;
    Notifica();
}

void TFieldsContainer::FocaCampo(const TCampoContainer& campo) {
    if (TWinControl* editor = campo.Editor(); editor != nullptr && editor->CanFocus()) editor->SetFocus();
}

void TFieldsContainer::FocaChave() {
    TCampoContainer* alvo = ChavePropria();
    // The first own key that is still empty is preferred, so the person resumes where input is
    // missing. With all keys filled, the focus goes to the container's own key.
    for (const TCampoContainer* chave : Chaves()) {
        TWinControl* editor = chave->Editor();
        if (editor != nullptr && editor->CanFocus() && chave->Vazio() && !ChaveDoMestre(*chave)) {
            alvo = const_cast<TCampoContainer*>(chave);
            break;
        }
    }
    // The key stands above the record's fields: going back to it checks none of them, which a
    // deletion or a new record may just have cleared.
    TWinControl* editor = alvo != nullptr ? alvo->Editor() : nullptr;
    if (editor == nullptr || !editor->CanFocus()) return;
    if (TForm* tela = editor->ParentForm()) tela->MoveFocus(editor, TExitKind::Up);
}

bool TFieldsContainer::AbreConsulta(TControl& controle) {
    TCampoContainer* campo = CampoDoControle(&controle);
    if (campo == nullptr || campo->Consulta().empty()) return false;
    if (HostOf(*this).Servico<TClassRegistry>("abrir " + campo->Consulta()).GetClass(campo->Consulta()) == nullptr) {
        DlgInfOk(this, TEdit_Codigo_Padrao::kSemConsulta);
        // The return value tells whether the request was handled, and telling the person that
        // there is no consult counts as that.
        return true;
    }
    TListaObj lista{&controle};
    for (const TCampoContainer* chave : Chaves()) {
        // The control that receives the choice comes first in the list, followed by the keys
        // before it: asked on the code of a company and code pair, the list is code, company. A
        // field that is no key gets all the keys.
        if (chave == campo) break;
        if (chave->Controle() != nullptr) lista.Add(chave->Controle());
    }
    TPackages_Padrao_VEK::CarregaFormModal(campo->Consulta(), &controle, lista);
    return true;
}

TFieldsContainer* TFieldsContainer::DoControle(const TControl& controle) {
    TForm* form = controle.ParentForm();
    if (form == nullptr) return nullptr;
    std::vector<TFieldsContainer*> containers;
    CollectContainers(*form, containers);
    TFieldsContainer* qualquer = nullptr;
    for (TFieldsContainer* container : containers) {
        const TCampoContainer* campo = container->CampoDoControle(&controle);
        if (campo == nullptr) continue;
        // A key control shared by master and detail is found in both containers; the one where it
        // is not inherited wins, which is the master. Other controls give the first container that
        // holds them.
        if (campo->Chave() && !container->ChaveDoMestre(*campo)) return container;
        if (qualquer == nullptr) qualquer = container;
    }
    return qualquer;
}

}  // namespace pm
