/*
 * Runs a command text through a TSQLMGR cursor and keeps that cursor while the dataset is open.
 * cursor_ is the whole open state: Open sets it, Close drops it, and SetCommandText and Cursor
 * test it before going on.
 */
#include "platform/vekcontrols/TClientDataSet.h"

#include <string>

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/dao/TSQLMGR.h"

namespace pm {

TClientDataSet::TClientDataSet(TComponent* owner) : TComponent(owner) {}

TClientDataSet::~TClientDataSet() = default;

void TClientDataSet::SetCommandText(std::string sql) {
    if (Active()) throw Error("O conjunto de dados " + Name() + " está aberto: feche-o antes de trocar o comando");
    commandText_ = std::move(sql);
}

void TClientDataSet::SetPacketRecords(int records) {
    if (records < kAllRecords) {
        throw Error("Registros por pacote inválidos em " + Name() + ": " + std::to_string(records));
    }
    packetRecords_ = records;
}

void TClientDataSet::Open(DbContext& db) {
    // Closing first means the earlier rows are gone even when the text check below fails.
    Close();
    if (Trim(commandText_).empty()) {
        throw Error("O conjunto de dados " + Name() + " não tem comando próprio: suas linhas vêm do provedor " +
                    (providerName_.empty() ? std::string("(nenhum)") : providerName_));
    }
    // The cursor becomes the member only after its command has run, so a throwing command leaves
    // Active() false.
    auto cursor = std::make_unique<TSQLMGR>(db, this);
    cursor->CommandText(commandText_, CommandMode::Open);
    cursor_ = std::move(cursor);
}

void TClientDataSet::Close() { cursor_.reset(); }

TDAOFactory& TClientDataSet::Cursor() const {
    if (!cursor_) throw Error("O conjunto de dados " + Name() + " está fechado");
    return *cursor_;
}

}  // namespace pm
