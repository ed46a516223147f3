/*
 * Keeps one row in TCONTADOR_RECURSOS per form class, feature and kind, with the number of uses.
 * Increment finds the class of the enclosing form, then has CountOneUse try an update and, when no
 * row matched, an insert. Count reads the same key back, but takes the class name as text and lets
 * a failure reach its caller.
 */
#include "platform/vekcontrols/TResourceCountVEK.h"

#include <spdlog/spdlog.h>

#include <string>

#include "platform/db/DbContext.h"
#include "platform/db/EDatabaseError.h"
#include "platform/ui/TForm.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/dao/TSQLMGR.h"
#include "platform/veklink/THostContext.h"

namespace pm {

namespace {

// Walks up the owners to the nearest TForm, so a use reported by a component inside a screen
// counts under that screen. With no form above, the component's own class name is the key.
std::string FormClassOf(const TComponent& component) {
    for (const TComponent* c = &component; c != nullptr; c = c->Owner()) {
        if (dynamic_cast<const TForm*>(c) != nullptr) return c->ClassName();
    }
    return component.ClassName();
}

void CountOneUse(DbContext& db, const std::string& form, int recurso, int tipo) {
    const DbParams key{form, recurso, tipo};
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    const char* update =
        "update TCONTADOR_RECURSOS set BDQUANTIDADE = BDQUANTIDADE + 1, BDULTIMOUSO = CURRENT_TIMESTAMP "
        "where BDFORM = ? and BDRECURSO = ? and BDTIPO = ?";
    sql->CommandText(update, CommandMode::Execute, key);
    // Only the first use of a key gets past here; the insert below starts its count at 1.
    if (sql->RowsAffected() > 0) return;
    try {
        sql->CommandText("insert into TCONTADOR_RECURSOS (BDFORM, BDRECURSO, BDTIPO, BDQUANTIDADE, BDULTIMOUSO) "
                         "values (?, ?, ?, 1, CURRENT_TIMESTAMP)",
                         CommandMode::Execute, key);
    } catch (const EDatabaseError& e) {
        // Other database errors go up to Increment, which logs them.
        if (!e.IsDuplicateKey()) throw;
        sql->CommandText(update, CommandMode::Execute, key);  // another workstation counted the first use meanwhile
    }
}

}  // namespace

void TResourceCountVEK::Increment(const TComponent& form, int recurso, int tipo) {
    const std::string formClass = FormClassOf(form);
    try {
        CountOneUse(HostOf(form).Servico<DbContext>(), formClass, recurso, tipo);
    } catch (const std::exception& e) {
        spdlog::warn("Contador de uso não gravado ({} recurso {} tipo {}): {}", formClass, recurso, tipo, e.what());
    }
}

int64_t TResourceCountVEK::Count(DbContext& db, std::string_view form, int recurso, int tipo) {
    TSQLMGRHandle sql = TSQLMGR::getSQLMgr_do_Pool(db);
    sql->CommandText("select BDQUANTIDADE from TCONTADOR_RECURSOS where BDFORM = ? and BDRECURSO = ? and BDTIPO = ?", CommandMode::Open,
                     {std::string(form), recurso, tipo});
    return sql->IsEmpty() ? 0 : sql->FN("BDQUANTIDADE").AsLargeInt();
}

}  // namespace pm
