#include "platform/dao/TDAOUnitOfWork.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "platform/core/Error.h"
#include "platform/dao/TDAOFactory.h"

namespace pm {

TDAOUnitOfWork::TDAOUnitOfWork(TDAOFactory& manager) : manager_(manager), root_(manager.TransactionOwner()) {
    ++root_.openUnits_;
}

TDAOUnitOfWork::~TDAOUnitOfWork() {
    Leave();
    if (committed_) return;
    try {
        manager_.RollBack();
    } catch (const std::exception& e) {
        // The database undid the work with the transaction; only the rows held may be stale.
        spdlog::error("Gravação desfeita em {}, mas os registros em memória não foram restaurados: {}",
                      manager_.TableName(), e.what());
    } catch (...) {
        spdlog::error("Gravação desfeita em {}, mas os registros em memória não foram restaurados", manager_.TableName());
    }
}

void TDAOUnitOfWork::Leave() {
    if (!open_) return;
    open_ = false;
    --root_.openUnits_;
}

void TDAOUnitOfWork::Commit() {
    if (!open_) throw Error("a unidade de gravação já foi encerrada");
    Leave();
    manager_.CommitRetanning();
    committed_ = true;
}

Transaction& TDAOUnitOfWork::TransacaoPendente(TDAOFactory& manager) { return manager.WriteTransaction(); }

}  // namespace pm
