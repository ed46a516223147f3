#include "support/DbScreenTest.h"

namespace pm::test {

DbScreenTest::DbScreenTest(TestDatabase::Content content)
    : db(content), rights(db.Context()), app(CreateUnowned<TApplication>()), modals(*app) {
    AttachAna();
}

DbScreenTest::DbScreenTest(const std::filesystem::path& copyOf)
    : db(copyOf), rights(db.Context()), app(CreateUnowned<TApplication>()), modals(*app) {
    AttachAna();
}

void DbScreenTest::AttachAna() {
    const TUsuario ana{7, "Ana", false};
    rights.SalvaUsuario(ana);
    host.SetUsuario(ana);
    host.SetDb(&db.Context());
    host.SetRights(&rights);
    host.SetDialogs(&dialogs);
    host.SetClasses(&classes);
    host.SetEmpresa(1);
    host.SetWP_REFERENCIA(202603);
    host.SetRelogio([] { return TDateTime_VEK::FromYmd(2026, 3, 20); });
    AttachHost(*app, host);
}

}  // namespace pm::test
