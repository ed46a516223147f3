/*
 * Checks the host context that screens rely on: the login, the installation's switches and
 * settings, and the services it hands out. ScreenTest wires one host to an application, and a
 * screen finds that host through the application that owns it. The tests change the host and watch
 * both its direct answers and those that reach a screen. They also cover what happens when a
 * service is absent: rights queries answer with nothing, while Servico throws an Error naming what
 * is missing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/veklink/IUserRights.h"
#include "platform/veklink/TPermissoes.h"
#include "platform/veklink/TUserRightsInMemory.h"
#include "support/TestScreens.h"
#include "ui_ScreenFixture.h"
#include "platform/core/EConvertError.h"

namespace pm {
namespace {

class HostContextTest : public ScreenTest {};

// One question to the host with its expected answer; name appears only in the trace of a failure.
struct RightsCase {
    const char* name;
    TUsuario user;
    const char* right;
    int company;
    TPermissoes expected;
};

TEST_F(HostContextTest, RightsAreAskedByRightNameAndCompany) {
    TUserRightsInMemory rights;
    // Company 0 stands for every company that has no grant of its own for the same right.
    rights.Grant(7, "TfrCalculoIndividualFolhaNormal", 0, {TPrivilegio::Consulta});
    rights.Grant(7, "TfrCalculoIndividualFolhaNormal", 2, {TPrivilegio::Consulta, TPrivilegio::Inclusao, TPrivilegio::Alteracao});
    rights.Grant(7, "rhLancamentoSituacaoColaborador", 1, {TPrivilegio::Inclusao});
    // The host is given a pointer to a local object, so the rights must outlive every query made
    // through the host in this test.
    host.SetRights(&rights);
    const TUsuario ana{7, "Ana", false};
    const TUsuario bia{8, "Bia", false};
    const TUsuario admin{1, "Administrador", true};
    const std::vector<RightsCase> cases = {
        {"grant for every company", ana, "TfrCalculoIndividualFolhaNormal", 1, {TPrivilegio::Consulta}},
        {"the company's own grant wins", ana, "tfrcalculoindividualfolhanormal", 2,
         {TPrivilegio::Consulta, TPrivilegio::Inclusao, TPrivilegio::Alteracao}},
        {"a named right of one company", ana, "rhLancamentoSituacaoColaborador", 1, {TPrivilegio::Inclusao}},
        {"not in another company", ana, "rhLancamentoSituacaoColaborador", 3, TPermissoes::Nenhuma()},
        {"another user holds nothing", bia, "TfrCalculoIndividualFolhaNormal", 1, TPermissoes::Nenhuma()},
        {"an administrator holds everything", admin, "frLancamentoRescisaoColaborador", 9, TPermissoes::Todas()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The host answers for whoever is logged in, so each case logs its user in before asking.
        host.SetUsuario(c.user);
        EXPECT_EQ(host.getPermissoes(c.right, c.company), c.expected);
    }
    host.SetUsuario(ana);
    host.SetEmpresa(2);
    // With no company given, company 2 of the login is used, whose own grant includes Alteracao.
    // The grant for company 0 has only Consulta, which is why asking for company 1 below gives
    // false.
    EXPECT_TRUE(host.getPermissoes("TfrCalculoIndividualFolhaNormal").Altera()) << "the login company by default";
    auto* screen = Open<TfrSimples_VEK>();
    EXPECT_TRUE(TControleUsuario::getPermissoes(*screen, "TfrCalculoIndividualFolhaNormal").Altera());
    EXPECT_FALSE(TControleUsuario::getPermissoes(*screen, "TfrCalculoIndividualFolhaNormal", 1).Altera());
    // From here a query finds no service and gives the empty set rather than throwing, so a host
    // without rights denies everything.
    host.SetRights(nullptr);
    EXPECT_TRUE(host.getPermissoes("TfrCalculoIndividualFolhaNormal", 2).Empty()) << "no rights service: nothing";
}

TEST_F(HostContextTest, TheContextKeepsTheLoginAndTheSwitchesOfTheInstallation) {
    // Month 13 does not exist. The refused value leaves the 202603 set by the fixture untouched.
    EXPECT_THROW(host.SetWP_REFERENCIA(202613), EConvertError);
    EXPECT_EQ(host.WP_REFERENCIA(), 202603);
    // Today is the fixture's fixed clock, 20 March 2026, so the result does not depend on the day
    // the test runs. A date set explicitly takes precedence over it.
    EXPECT_EQ(host.DataAtual().ToString(), "20/03/2026") << "without WP_DATA_ATUAL: today";
    host.SetWP_DATA_ATUAL(TDateTime_VEK::FromYmd(2026, 2, 28));
    EXPECT_EQ(host.DataAtual().ToString(), "28/02/2026");

    // A switch never set reads as false. Switch and setting names are found without regard to
    // case.
    EXPECT_FALSE(host.Switch("vek_gerar_json_dadosdownload"));
    host.SetSwitch("VEK_GERAR_JSON_DADOSDOWNLOAD", true);
    EXPECT_TRUE(host.Switch("vek_gerar_json_dadosdownload"));
    host.SetSetting("url_tabelas", "https://127.0.0.1:8443/tabelas");
    EXPECT_EQ(host.Setting("URL_TABELAS"), "https://127.0.0.1:8443/tabelas");
    // An unknown setting gives an empty text, not an error.
    EXPECT_EQ(host.Setting("outra"), "");

    host.SetCodigosSuporte({9001, 9002});
    // The list alone is not enough: the installation's own code must be in it, and so far none of
    // the two has been set.
    EXPECT_FALSE(host.IsCodigoSuporte());
    host.SetCodigoPersonalizacao(9002);
    EXPECT_TRUE(host.IsCodigoSuporte());
}

TEST_F(HostContextTest, ScreensReachTheirOwnHostAndTwoHostsDoNotMeet) {
    auto* form = Open<TfrSimples_VEK>();
    EXPECT_EQ(&form->Host(), &host);
    EXPECT_EQ(host.Application(), app.get());

    ScriptedDialogs otherDialogs;
    TClassRegistry otherClasses;
    THostContext other;
    other.SetDialogs(&otherDialogs);
    other.SetClasses(&otherClasses);
    other.SetWP_REFERENCIA(202512);
    // Declared after the context and its services, so it is destroyed before them, and otherForm,
    // which it owns, goes while they still exist.
    auto otherApp = CreateUnowned<TApplication>();
    AttachHost(*otherApp, other);
    auto* otherForm = Create<TfrSimples_VEK>(otherApp.get());
    EXPECT_EQ(&otherForm->Host(), &other);
    EXPECT_EQ(form->Host().WP_REFERENCIA(), 202603);
    // The message must be announced before it is shown. It is expected only in the second host's
    // script, and the first host's history must stay empty.
    otherDialogs.Expect("Mensagem do outro host");
    DlgInfOk(otherForm, "Mensagem do outro host");
    EXPECT_TRUE(dialogs.History().empty());

    // Without an owner there is no application to lead to a host, so asking for one throws instead
    // of returning null.
    auto orphan = CreateUnowned<TfrSimples_VEK>(nullptr);
    EXPECT_THROW(orphan->Host(), Error);
}

// What the caller cannot do without comes from one call: the host's own service, or a fault
// that names the missing one (and what it was wanted for).
TEST_F(HostContextTest, AServiceTheHostLacksIsAFaultThatNamesIt) {
    TUserRightsInMemory rights;
    host.SetRights(&rights);
    // Addresses are compared, because Servico must hand out the very object that was registered
    // and not another of the same type.
    EXPECT_EQ(&host.Servico<IDialogService>(), &dialogs);
    EXPECT_EQ(&host.Servico<TClassRegistry>(), &classes);
    EXPECT_EQ(&host.Servico<IUserRights>(), &rights);
    EXPECT_EQ(&host.Servico<TApplication>(), app.get());

    // A context with nothing set; being const, it also shows that asking for a service needs no
    // changeable host.
    const THostContext vazio;
    struct Caso {
        std::function<void()> pede;
        const char* mensagem;
    };
    // The optional argument says what the service was wanted for and is appended after "para";
    // without it the message ends at the service.
    const std::vector<Caso> casos = {
        {[&] { vazio.Servico<DbContext>(); }, "O host não tem banco de dados aberto"},
        {[&] { vazio.Servico<IDialogService>("mostrar o aviso"); }, "O host não tem serviço de diálogos para mostrar o aviso"},
        {[&] { vazio.Servico<TClassRegistry>("abrir TfrX"); }, "O host não tem registro de classes para abrir TfrX"},
        {[&] { vazio.Servico<IUserRights>(); }, "O host não tem serviço de direitos de usuário"},
        {[&] { vazio.Servico<TApplication>(); }, "O host não tem aplicação"},
    };
    for (const auto& c : casos) {
        try {
            c.pede();
            ADD_FAILURE() << c.mensagem << ": no fault";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }

    // A screen that needs the database does not open without it, and says which screen it is.
    const int telas = app->ComponentCount();
    // Here the purpose in the message is the screen's own class name. The count taken beforehand
    // shows that the failed screen is also removed from the application.
    try {
        Open<test::TfrCadMensagemTeste>();
        ADD_FAILURE() << "opened without a database";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "O host não tem banco de dados aberto para TfrCadMensagemTeste");
    }
    EXPECT_EQ(app->ComponentCount(), telas) << "nothing of the screen stays";
}

}  // namespace
}  // namespace pm
