/*
 * Keeps, per thread and connection, a count of open scopes and one lazily started read
 * transaction. Shared hands out its handle, Joined tells a borrower from the owner, and End drops
 * the transaction early. The entry disappears when the count returns to zero.
 */
#include "platform/db/ReadScope.h"

#include <memory>
#include <unordered_map>

#include "platform/db/Attachment.h"
#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm {
namespace {

struct Escopo {
    int abertos = 0;
    // Set while the shared transaction is being started, so a nested request made by that start
    // gets nullptr.
    bool iniciando = false;
    std::unique_ptr<Transaction> leitura;
};

// A connection is used from one thread: its scopes are that thread's.
std::unordered_map<const Attachment*, Escopo>& Escopos() {
    thread_local std::unordered_map<const Attachment*, Escopo> escopos;
    return escopos;
}

}  // namespace

ReadScope::ReadScope(Attachment& attachment) : attachment_(attachment) { ++Escopos()[&attachment].abertos; }

// With two nested scopes the count goes 2, 1, 0, and only the last step erases the entry,
// destroying the transaction.
ReadScope::~ReadScope() {
    auto& escopos = Escopos();
    auto escopo = escopos.find(&attachment_);
    if (escopo != escopos.end() && --escopo->second.abertos == 0) escopos.erase(escopo);
}

Firebird::ITransaction* ReadScope::Shared(Attachment& attachment) {
    auto& escopos = Escopos();
    if (escopos.empty()) return nullptr;
    auto escopo = escopos.find(&attachment);
    if (escopo == escopos.end() || escopo->second.iniciando) return nullptr;
    Escopo& e = escopo->second;
    if (!e.leitura || !e.leitura->IsActive()) {
        // The scope's own transaction is started like any reader, without joining itself.
        e.iniciando = true;
        try {
            e.leitura = std::make_unique<Transaction>(attachment, DbContext::ReadOptions());
        } catch (...) {
            // Left set, the flag would make each later reader in this scope get nullptr.
            e.iniciando = false;
            throw;
        }
        e.iniciando = false;
    }
    return e.leitura->Handle();
}

// The owner has the same handle too, so it is excluded by address.
bool ReadScope::Joined(const Transaction& transaction, Firebird::ITransaction* handle) {
    auto& escopos = Escopos();
    if (escopos.empty() || handle == nullptr) return false;
    auto escopo = escopos.find(&transaction.Connection());
    if (escopo == escopos.end()) return false;
    const auto& leitura = escopo->second.leitura;
    return leitura && leitura.get() != &transaction && leitura->IsActive() && leitura->Handle() == handle;
}

// The entry and its count stay, so scopes still open can count down normally.
void ReadScope::End(const Attachment& attachment) noexcept {
    auto& escopos = Escopos();
    if (escopos.empty()) return;
    if (auto escopo = escopos.find(&attachment); escopo != escopos.end()) escopo->second.leitura.reset();
}

}  // namespace pm
