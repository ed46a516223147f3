/*
 * Turns a form's inputs into pairs of component name and text, and back, and stores them in one
 * table per user and one per company, each keyed by screen name as well. Controles picks the
 * components for both directions, so LeValores and AplicaValores work on the same set. A save
 * deletes the owner's rows for the screen and inserts the current ones in one transaction. The Le
 * methods only return the map; putting it on the screen takes a call to AplicaValores. SetTela has
 * to come first: with no name SalvaUsuario does nothing, SalvaEmpresa throws and the user and
 * company reads come back empty.
 */
#include "platform/vekcontrols/TScreenUserConfig.h"

#include <charconv>
#include <optional>

#include "platform/core/Error.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TRadioGroup.h"
#include "platform/ui/ValorDoControle.h"

namespace pm {
namespace {

constexpr const char* kCompanyField = "edCODEMP";

// The whole text must be an integer: "3" gives 3, while "", "3x" or a number too big for an int
// give nothing, and AplicaValores then leaves the control as it is.
std::optional<int> Posicao(const std::string& texto) {
    int valor = 0;
    const auto [fim, erro] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    if (erro != std::errc() || fim != texto.data() + texto.size()) return std::nullopt;
    return valor;
}

TScreenUserConfig::Valores Le(Transaction& t, const char* sql, const DbParams& params) {
    TScreenUserConfig::Valores valores;
    const DbRows rows = t.Query(sql, params);
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        // A null becomes an empty text, so the component still counts as stored and an edit
        // receives the empty text.
        const DbValue& valor = rows.At(i, "BDCOMPVALUE");
        valores[rows.At(i, "BDCOMPNAME").AsString()] = valor.IsNull() ? std::string() : valor.AsString();
    }
    return valores;
}

}  // namespace

TScreenUserConfig::TScreenUserConfig(TComponent* owner) : TComponent(owner) {}

TForm& TScreenUserConfig::Form() const {
    for (TComponent* c = Owner(); c != nullptr; c = c->Owner())
        if (auto* form = dynamic_cast<TForm*>(c)) return *form;
    throw Error("TScreenUserConfig: owned by no form");
}

// A component without a name has no key to be stored under. The casts also accept classes derived
// from the four control types.
bool TScreenUserConfig::Guarda(const TComponent& c) const {
    if (c.Name().empty() || c.Name() == kCompanyField || ScreenItems_NOT.contains(c.Name())) return false;
    return dynamic_cast<const TCheckBox*>(&c) != nullptr || dynamic_cast<const TComboBox*>(&c) != nullptr ||
           dynamic_cast<const TRadioGroup*>(&c) != nullptr || dynamic_cast<const TEdit*>(&c) != nullptr;
}

std::vector<TControl*> TScreenUserConfig::Controles() const {
    std::vector<TControl*> controles;
    const TForm& form = Form();
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (Guarda(*form.Components(i))) controles.push_back(dynamic_cast<TControl*>(form.Components(i)));
    return controles;
}

TScreenUserConfig::Valores TScreenUserConfig::LeValores() const {
    Valores valores;
    for (TControl* c : Controles()) valores[c->Name()] = ValorDoControle(*c);
    return valores;
}

void TScreenUserConfig::AplicaValores(const Valores& valores, const std::set<std::string>& ignorar) {
    for (TControl* c : Controles()) {
        const auto valor = valores.find(c->Name());
        // Enabled is asked at each control's turn and not beforehand, because the OnChange of a
        // combo restored earlier in this loop may have just changed it.
        if (valor == valores.end() || ignorar.contains(c->Name()) || !c->Enabled()) continue;
        if (auto* ck = dynamic_cast<TCheckBox*>(c)) {
            // Any text other than exactly "TRUE" clears the box.
            ck->SetChecked(valor->second == "TRUE");
        } else if (auto* cb = dynamic_cast<TComboBox*>(c)) {
            const std::optional<int> i = Posicao(valor->second);
            // With 3 items, positions -1 to 2 are accepted, and a 3 saved when the list was longer
            // is passed over. A position already selected is skipped too, so OnChange runs only
            // for a real change; every skip here also leaves out AfterLoadComponent.
            if (!i || *i < -1 || *i >= cb->Items().Count() || *i == cb->ItemIndex()) continue;
            cb->SetItemIndex(*i);
            if (cb->OnChange) cb->OnChange(cb);
        } else if (auto* rg = dynamic_cast<TRadioGroup*>(c)) {
            const std::optional<int> i = Posicao(valor->second);
            if (!i || *i < -1 || *i >= rg->Items().Count()) continue;
            rg->SetItemIndex(*i);
        } else {
            c->SetText(valor->second);
        }
        if (AfterLoadComponent) AfterLoadComponent(*c);
    }
}

namespace {

// The values of a screen under their owner (a user, a company): what the owner held goes.
struct TabelaValores {
    const char* tabela;
    const char* dono;  // the owner's column
};
constexpr TabelaValores kUsuario{"TUSUARIO_ITEMSTELA_CONFIG", "BDCODUSU"};
constexpr TabelaValores kEmpresa{"TEMPRESA_ITENSREL_CONFIG", "BDCODEMP"};

// Commits nothing: the caller's transaction must do it, so that the delete and the inserts take
// effect together. The delete also removes rows of controls the form no longer has. Only the table
// and column names from the constants above are joined into the SQL; the values are bound.
void Grava(Transaction& t, const TabelaValores& onde, int dono, const std::string& tela, const TScreenUserConfig::Valores& valores) {
    t.Execute(std::string("delete from ") + onde.tabela + " where " + onde.dono + " = ? and BDTELA = ?", {dono, tela});
    for (const auto& [nome, valor] : valores)
        t.Execute(std::string("insert into ") + onde.tabela + " (" + onde.dono +
                      ", BDTELA, BDCOMPNAME, BDCOMPVALUE) values (?, ?, ?, ?)",
                  {dono, tela, nome, valor});
}

TScreenUserConfig::Valores LeDe(DbContext& db, const TabelaValores& onde, int dono, const std::string& tela) {
    if (tela.empty()) return {};
    Transaction t(db.Connection(), DbContext::ReadOptions());
    // The joined SQL text is a temporary that lives until the end of this statement, so the
    // pointer stays valid while Le runs.
    return Le(t, (std::string("select BDCOMPNAME, BDCOMPVALUE from ") + onde.tabela + " where " + onde.dono +
                  " = ? and BDTELA = ?").c_str(),
              {dono, tela});
}

}  // namespace

void TScreenUserConfig::SalvaUsuario(DbContext& db, int usuario) const {
    if (tela_.empty() || notSave_) return;
    Transaction t(db.Connection(), db.WriteOptions());
    Grava(t, kUsuario, usuario, tela_, LeValores());
    t.Commit();
}

TScreenUserConfig::Valores TScreenUserConfig::LeUsuario(DbContext& db, int usuario) const { return LeDe(db, kUsuario, usuario, tela_); }

void TScreenUserConfig::SalvaEmpresa(DbContext& db, int empresa) const {
    // A missing key is an error the caller hears of, where SalvaUsuario just returns.
    if (tela_.empty() || empresa <= 0) throw Error("TScreenUserConfig: a default needs the screen and the company");
    Transaction t(db.Connection(), db.WriteOptions());
    Grava(t, kEmpresa, empresa, tela_, LeValores());
    t.Commit();
}

TScreenUserConfig::Valores TScreenUserConfig::LeEmpresa(DbContext& db, int empresa) const { return LeDe(db, kEmpresa, empresa, tela_); }

// A default saved while the form had no control to keep leaves no rows, and so counts as none.
bool TScreenUserConfig::ExistConfigReport(DbContext& db, int empresa) const { return !LeEmpresa(db, empresa).empty(); }

void TScreenUserConfig::ReplicaEmpresas(DbContext& db, int origem, const std::vector<int>& destinos) const {
    Transaction t(db.Connection(), db.WriteOptions());
    // The source is read once, in the transaction that writes, so each target receives the same
    // values. If `origem` has no default the map is empty, and the targets lose theirs with
    // nothing put in its place.
    const Valores valores =
        Le(t, "select BDCOMPNAME, BDCOMPVALUE from TEMPRESA_ITENSREL_CONFIG where BDCODEMP = ? and BDTELA = ?", {origem, tela_});
    for (int destino : destinos)
        if (destino != origem) Grava(t, kEmpresa, destino, tela_, valores);
    t.Commit();
}

}  // namespace pm
