/*
 * Wires a database connection, a host context and an application together so that a bench can open
 * screens with nobody at them; the dialog service is added afterwards, on request.
 */
#include "BenchHost.h"

#include "PayrollBench.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TUnattendedDialogs.h"

namespace pm::bench {

namespace {

pm::ConnectionSettings Settings(const std::filesystem::path& database) {
    pm::ConnectionSettings settings;
    settings.database = database.string();
    return settings;
}

}  // namespace

BenchHost::BenchHost(const std::filesystem::path& database, int competencia) : db_(Settings(database)) {
    host_.SetUsuario({1, "Tarefa", true});
    host_.SetDb(&db_);
    host_.SetEmpresa(1);
    host_.SetWP_REFERENCIA(competencia);
    app_ = pm::CreateUnowned<pm::TApplication>();
    pm::AttachHost(*app_, host_);
}

BenchHost::~BenchHost() {
    // Members are destroyed in reverse order of declaration, so dialogs_ would go before app_;
    // resetting the application first tears down what it owns while the dialog service still
    // exists.
    app_.reset();
    host_.SetDialogs(nullptr);
}

void BenchHost::DialogsUnattended(std::function<int(const pm::TDialogRequest&)> decide) {
    // The application owns this log, so it lives until the destructor resets app_.
    auto* ocorrencias = pm::Create<pm::TInconsistencias_VEK>(app_.get());
    dialogs_ = std::make_unique<pm::TUnattendedDialogs>(*ocorrencias, host_.ProductName(), std::move(decide));
    host_.SetDialogs(dialogs_.get());
    // the application reaches the dialog service the host has now
    pm::AttachHost(*app_, host_);
}

}  // namespace pm::bench
