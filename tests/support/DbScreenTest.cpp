/*
 * Builds the surroundings a screen needs before a test opens it. Both constructors create the
 * database, the rights store and the application, then share one step that saves the user and
 * fills the host context. The host is given pointers to the fixture's own members, so the order in
 * which the class declares them matters.
 */
#include "support/DbScreenTest.h"

#include "platform/core/Error.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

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
    // Attached last, so the application receives a host that is already filled in.
    AttachHost(*app, host);
}

TForm& DbScreenTest::Aberta(const char* classe) const {
    if (TForm* f = app->FindOpenForm(classe)) return *f;
    throw Error(std::string(classe) + " não abriu");
}

std::vector<std::string> DbScreenTest::LinhasDaGrade(TForm& consulta, const char* grade) {
    auto& g = FormDriver(consulta).Get<TGrid_Padrao_VEK>(grade);
    std::vector<std::string> linhas;
    // Row 0 is left out. Cells "1" and "Ana" come back as "1 | Ana".
    for (int row = 1; row <= g.LinhasExibidas(); ++row) {
        std::string linha;
        for (int col = 0; col < g.ColCount(); ++col) linha += (col ? " | " : "") + g.Cells(col, row);
        linhas.push_back(linha);
    }
    return linhas;
}

}  // namespace pm::test
