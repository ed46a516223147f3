#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/ui/TComponent.h"
#include "platform/ui/TWeakRef.h"
#include "platform/ui/Events.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"
#include "platform/veklink/TPermissoes.h"
#include "platform/vekcontrols/TCampoContainer.h"

namespace pm {

class SqlCommand;
class TControl;
class TDAOFactory;
class TLabel;
class TLogEvent;
class TWinControl;

// Where the record of a container stands: nothing loaded, a new record being typed (its key was
// not found), a stored record loaded.
enum class TEstadoRegistro { Vazio, Inclusao, Alteracao };

enum class TNavegacao { Primeiro, Anterior, Proximo, Ultimo };

// The map of a screen's controls to the columns of one table manager, and the work on its
// record: a key edit left forwards looks the record up (found: its fields are loaded, for
// alteration; not found: a new record with that key), Confirma saves it, Exclui deletes it. A
// save checks the user's rights on PrivilegioForm, the required fields ("O campo ^Descrição é
// obrigatório!", focus on the field), OnValidateOK and BeforeConfirmation (either refuses: the
// flag, or Abort()); then it writes the record, its audit entry ("[Inclusão] ...", "[Alteração]
// <campo>: <antes> -> <depois>") and, in a master-detail screen, the master record it depends on,
// all in one transaction, and reloads what the table stored.
//
// A container also gives a grid its columns (SetGrid): the consults keep theirs that way.
//
// What the suite writes as dao.SetFieldsContainer(container), dao.SetSearch(name) and
// dao.SetSearchWithOwner(name, edit) is SetDAOFactory, SetSearch and SetSearchWithOwner here
// (or the base forms' SetFieldsContainer).
class TFieldsContainer : public TComponent {
public:
    using TValidateEvent = std::function<void(TObject* Sender, bool& Inconsistente)>;

    explicit TFieldsContainer(TComponent* owner);
    ~TFieldsContainer() override;

    TCampoContainer& Add(std::string coluna, TControl* controle, TLabel* label = nullptr);
    // A column only a grid shows.
    TCampoContainer& AddColuna(std::string coluna, std::string titulo);
    const std::vector<std::unique_ptr<TCampoContainer>>& Campos() const { return campos_; }
    TCampoContainer* Campo(std::string_view coluna) const;
    TCampoContainer* CampoDoControle(const TControl* controle) const;
    std::vector<TCampoContainer*> Chaves() const;
    std::vector<TColunaGrid> ColunasGrid() const;

    // Binds the manager (created for a register) and hooks the key edits: from then on they look
    // the record up when left forwards (and, in a detail, Enter or Tab on the last field saves).
    // Handlers the screen set on those edits before run first; set later, they would replace the
    // container's.
    void SetDAOFactory(TDAOFactory* dao);
    TDAOFactory* DAOFactory() const { return dao_; }
    // The consult of the record's own key (the last key), of the first key, of a chosen edit.
    void SetSearch(std::string className);
    void SetSearchMaster(std::string className);
    void SetSearchWithOwner(std::string className, const TControl* owner);
    // New codes from a sequence instead of the next code within the other keys.
    void SetGenerator(std::string sequence);

    // Whose user rights apply (a screen class or named right); the screen's own class by default.
    void SetPrivilegioForm(std::string name) { privilegioForm_ = std::move(name); }
    std::string PrivilegioForm() const;
    bool PrivilegioFormDefinido() const { return !privilegioForm_.empty(); }
    TPermissoes Permissoes() const;

    // A detail container: its record belongs to the master's (its keys begin with the master's,
    // bound to the same edits); it writes in the master's transaction, with the master's record
    // when that one is new or changed.
    void SetContainerMestre(TFieldsContainer* mestre);
    TFieldsContainer* ContainerMestre() const { return mestre_; }
    bool ContainerDetalhe() const { return mestre_ != nullptr; }
    // Enter or Tab on the detail's last field saves the detail and starts the next one.
    void SetAutoPost(bool autoPost) { autoPost_ = autoPost; }
    bool AutoPost() const { return autoPost_; }

    // The grid that shows this container's columns.
    void SetGrid(TGrid_Padrao_VEK* grid);
    TGrid_Padrao_VEK* Grid() const;

    // Audit entries of saves and deletions (on by default).
    void SetGravaLog(bool grava) { gravaLog_ = grava; }
    bool GravaLog() const { return gravaLog_; }

    TEstadoRegistro Estado() const { return estado_; }
    // The container is writing stored values (or blanks) into its controls: the controls' own
    // handlers (a check box's click) hear the program then, not the person.
    bool Carregando() const { return carregando_; }
    // Every key holds a value (a key with a new code may still be empty).
    bool ChavesInformadas() const;
    // A field other than the keys differs from what was loaded (or from the new record started),
    // or OnAlteradoForaDosCampos says the screen's own part of the record changed.
    bool Alterado() const;

    // Looks the record of the key edits up; false when the keys are not all given.
    bool Localiza();
    // A new record: the fields other than the parent keys cleared and, when the record's own key
    // takes a new code, that code given (then the record is in inclusion).
    void Novo();
    bool Confirma();
    // Deletes the record loaded (and, for a master, its details), asking first when `perguntar`.
    bool Exclui(bool perguntar = true);
    // Discards what was typed: a loaded record shows again as stored, a new one is cleared.
    void Cancela();
    // Moves to another stored record in key order (within the parent keys typed).
    bool Navega(TNavegacao para);
    // Asks what to do with changes not saved; false when the user's answer keeps them pending
    // (the save failed).
    bool ResolvePendentes();
    // Every field empty, nothing loaded.
    void Limpa();
    // The focus on the record's own key edit (or the first key with an edit).
    void FocaChave();
    // Opens, modal, the consult of the field shown in `controle` (F9), handing it the control and
    // the key controls before it; false when the field has no consult.
    bool AbreConsulta(TControl& controle);

    // The container of `controle` among the components of its screen, or nullptr.
    static TFieldsContainer* DoControle(const TControl& controle);

    TNotifyEvent AfterLoadFields;
    // A new record started: what the handler sets are the record's defaults, part of it as
    // started (leaving it untouched asks nothing). AfterInsert follows.
    TNotifyEvent OnNewRecord;
    TNotifyEvent AfterInsert;
    TValidateEvent OnValidateOK;
    TNotifyEvent BeforeConfirmation;
    // The record is written and its transaction still open: what the handler writes through
    // managers aggregated to this one's lands with it.
    TNotifyEvent BeforeApplyUpdates;
    // Then the audit entries of the save are gathered: the handler adds those of what it wrote,
    // to land in the same transaction.
    std::function<void(TObject* Sender, std::vector<SqlCommand>& log)> OnLogGravacao;
    TNotifyEvent AfterApplyUpdates;
    TNotifyEvent AfterConfirmation;
    TNotifyEvent BeforeDelete;
    TNotifyEvent AfterDelete;
    TNotifyEvent AfterCancel;
    // Whether a part of the record that no field shows (a check list the screen writes in
    // BeforeApplyUpdates) differs from what is stored: a change of the record too.
    std::function<bool()> OnAlteradoForaDosCampos;
    // For the base forms (status, grid): the record changed (looked up, started, saved, deleted,
    // discarded, cleared). The screens use the events above.
    TNotifyEvent OnMudaRegistro;

private:
    TCampoContainer* ChavePropria() const;
    bool ChaveDoMestre(const TCampoContainer& campo) const;
    std::vector<std::string> TextosChave() const;
    std::vector<std::string> TextosDados() const;
    void InstalaEventos();
    void ChaveSaida(TCampoContainer& campo);
    bool UltimoCampoConfirma();
    void CarregaDoDAO();
    void Retrato();
    void NovoRegistro();
    void LimpaDados();
    void LimpaDetalhes();
    DbValue ProximoCodigo(const TCampoContainer& campo) const;
    bool Permitido(bool permitido, const char* texto) const;
    bool Valida();
    void Escreve(std::vector<SqlCommand>& log);
    void Conclui(bool recarrega);
    bool Grava(bool recarrega);
    void ComandoLog(int tipo, const std::vector<std::string>& linhas, std::vector<SqlCommand>& log);
    void FalhaGravacao(const std::exception& erro);
    int ExcluiDetalhes();
    void Notifica();
    void FocaCampo(const TCampoContainer& campo);

    std::vector<std::unique_ptr<TCampoContainer>> campos_;
    TDAOFactory* dao_ = nullptr;
    TFieldsContainer* mestre_ = nullptr;
    std::vector<TFieldsContainer*> detalhes_;
    std::vector<TWinControl*> instalados_;    // edits whose exit the container hooked
    TLogEvent* log_;
    TWeakRef<TGrid_Padrao_VEK> grid_;
    std::string privilegioForm_;
    std::string generator_;
    TEstadoRegistro estado_ = TEstadoRegistro::Vazio;
    std::vector<std::string> chaveCarregada_;  // texts of the keys looked up
    std::vector<DbValue> chaveValores_;       // their values, written by a new record
    std::vector<std::string> retrato_;        // texts of the fields other than the keys, as loaded
    bool autoPost_ = false;
    bool gravaLog_ = true;
    bool codigoGerado_ = false;
    bool ultimoInstalado_ = false;
    bool carregando_ = false;
};

}  // namespace pm
