#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/TComponent.h"

namespace pm {

class DbContext;
class TControl;
class TForm;

// The values a person chose on a screen, kept by the screen's name: the user's own (restored when
// he opens the screen again) and each company's default configuration (what the screen prints for
// that company when its default is asked for, and what the automated tasks set). The values kept
// are those of the form's check boxes, combos, radio groups and edits, by component name: a check
// box as 'TRUE'/'FALSE', a combo or a radio group as its item position, an edit as its text.
class TScreenUserConfig : public TComponent {
public:
    explicit TScreenUserConfig(TComponent* owner);

    // The screen name the values are kept under; nothing is kept while it is empty.
    void SetTela(std::string tela) { tela_ = std::move(tela); }
    const std::string& Tela() const { return tela_; }
    // Never kept nor restored (the company field is the key of a default and never kept either).
    std::set<std::string> ScreenItems_NOT;
    // The context of a run (employee, kind, competence): kept in a default, but never locked by it,
    // and not restored over what an opener handed the screen.
    std::set<std::string> ScreenItemsEnable;
    // A screen driven by a task keeps the person's choices as they were: nothing is saved for the
    // user while this is set.
    void SetNotSave(bool notSave) { notSave_ = notSave; }
    // Called for each component after its value was restored.
    std::function<void(TComponent&)> AfterLoadComponent;

    using Valores = std::map<std::string, std::string>;
    Valores LeValores() const;
    // Restores the values, in the form's order of components, so that a combo's rules run before
    // the boxes they enable; a control left disabled by them keeps its value. `ignorar` names
    // components left alone.
    void AplicaValores(const Valores& valores, const std::set<std::string>& ignorar = {});
    // The components a default configuration sets (every kept one).
    std::vector<TControl*> Controles() const;

    void SalvaUsuario(DbContext& db, int usuario) const;
    Valores LeUsuario(DbContext& db, int usuario) const;

    // The company's default configuration, written whole (what it held before goes) in one
    // transaction.
    void SalvaEmpresa(DbContext& db, int empresa) const;
    Valores LeEmpresa(DbContext& db, int empresa) const;
    bool ExistConfigReport(DbContext& db, int empresa) const;
    // The default of `origem` copied into each company of `destinos`, in one transaction.
    void ReplicaEmpresas(DbContext& db, int origem, const std::vector<int>& destinos) const;

private:
    TForm& Form() const;
    bool Guarda(const TComponent& c) const;
    std::string tela_;
    bool notSave_ = false;
};

}  // namespace pm
