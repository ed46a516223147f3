#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "PayrollBench.h"
#include "platform/db/DbContext.h"
#include "platform/ui/TApplication.h"
#include "platform/veklink/THostContext.h"

namespace pm {
struct TDialogRequest;
class TInconsistencias_VEK;
class TUnattendedDialogs;
}  // namespace pm

namespace pm::bench {

// The host a screen runs under in a bench, as a task runs it: the database file, user 1, company 1
// at the competence (the bench's by default), and the application that owns the screens.
class BenchHost {
public:
    explicit BenchHost(const std::filesystem::path& database, int competencia = kCompetencia);
    ~BenchHost();

    pm::DbContext& Db() { return db_; }
    pm::TApplication& App() { return *app_; }
    // Messages are answered and noted as an unattended task answers them; questions by `decide`.
    void DialogsUnattended(std::function<int(const pm::TDialogRequest&)> decide = nullptr);

private:
    pm::DbContext db_;
    pm::THostContext host_;
    pm::TOwnedPtr<pm::TApplication> app_;
    std::unique_ptr<pm::TUnattendedDialogs> dialogs_;
};

}  // namespace pm::bench
